/*
 * Maps each asset file to the places in the game's sources that name it, by expanding every name
 * found there and noting its files, or its problem, under "file:line".
 */
#include "asset_audit/code_usage.h"

#include "asset_audit/asset_folder.h"
#include "asset_audit/name_expansion.h"
#include "asset_audit/source_names.h"

namespace asset_audit {

CodeUsage assetsTheCodeUses() {
    CodeUsage usage;
    for (const NameInCode& name : assetNamesInGameSources(sourceDir())) {
        ++usage.namesInCode;
        // Already counted above, but the game makes these files itself.
        if (isWrittenAtRunTime(name.name)) continue;
        const std::string place = name.file + ":" + std::to_string(name.line);
        const Expansion expansion = expandName(name.name);
        if (!expansion.problem.empty()) usage.problems.push_back(place + ": \"" + name.name + "\": " + expansion.problem);
        for (const std::string& file : expansion.files) usage.places[file].push_back(place);
    }
    return usage;
}

}  // namespace asset_audit
