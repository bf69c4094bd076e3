#pragma once

namespace engine {

// How the lines of a text sit in its box.
enum class TextAlignment { Left, Center, Right };

}  // namespace engine
