#pragma once

// The lesson's rating: stars 1 to 5 for a tracing count on lesson picture
// 1 to 30. Each picture gives the lowest count that earns 2, 3, 4 and 5 stars;
// a count earns the highest band it reaches, so a count that falls between two
// bands earns the lower one, and a count below the 2-star band, zero or
// negative, earns 1. Pictures outside 1 to 30 earn 0.
int starsForCount(int picture, int count);
