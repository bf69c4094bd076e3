#pragma once

// Paging of the lesson picker's strip: eight pages of 1024 design units side
// by side; page n (1 to 8) rests at x = -1024 (n - 1).
namespace picker_paging {

inline constexpr int kPageCount = 8;
inline constexpr float kPageWidth = 1024;

constexpr float restX(int page) { return -kPageWidth * static_cast<float>(page - 1); }

// The page whose rest position lies within one unit of x (strictly above
// the lower bound, at most the upper one), or 0 when the strip is between pages.
int pageAtRest(float x);

// Where the strip settles when a drag that began on `page` is released with
// the strip at x: the next page after a pull of about 200 units to the left,
// the previous one after a page-specific pull to the right, else the page
// itself; never more than one page away.
float settleX(int page, float x);

}  // namespace picker_paging
