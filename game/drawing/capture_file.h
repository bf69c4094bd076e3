#pragma once

#include <functional>
#include <string>

namespace engine {
class RenderTexture;
}

// Writes the picture as a PNG with alpha so that a crash or a kill at any
// moment leaves at `path` either the file as it was or the whole new picture,
// never a torn one: the PNG goes to "<path>.tmp", reaches the disk, and is
// renamed over `path`. False, with a log line, when anything fails; the old
// file is then untouched. `beforeReplace`, when given, runs once the new
// picture is whole on disk, just before the rename.
bool saveCaptureAtomically(const engine::RenderTexture& picture, const std::string& path,
                           const std::function<void()>& beforeReplace = {});
