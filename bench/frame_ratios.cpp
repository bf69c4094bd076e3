#include "bench/frame_ratios.h"

namespace {

// Each benchmark's peers, by the counter each sets.
std::map<std::string, std::map<std::string, std::string>>& peers() {
    static std::map<std::string, std::map<std::string, std::string>> byName;
    return byName;
}

// A benchmark's name without the run options (minimum time, iterations...)
// the library appends.
std::string nameOf(const benchmark::BenchmarkReporter::Run& run) {
    const benchmark::BenchmarkName& name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

// The line that stands for a benchmark: its median, or its one run.
bool standsForMedian(const benchmark::BenchmarkReporter::Run& run) {
    if (run.error_occurred) return false;
    if (run.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate) return run.aggregate_name == "median";
    return run.repetitions <= 1;
}

}  // namespace

void compareWithPeer(const std::string& name, const std::string& peer, const std::string& counter) {
    peers()[name][counter] = peer;
}

PeerRatioReporter::PeerRatioReporter()
    : shown_(benchmark::CreateDefaultDisplayReporter()),
      streams_(dynamic_cast<benchmark::ConsoleReporter*>(shown_.get()) ||
               dynamic_cast<benchmark::JSONReporter*>(shown_.get())) {}

bool PeerRatioReporter::ReportContext(const Context& context) {
    shown_->SetOutputStream(&GetOutputStream());
    shown_->SetErrorStream(&GetErrorStream());
    return shown_->ReportContext(context);
}

void PeerRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown = runs;
    for (Run& run : shown) {
        if (!standsForMedian(run)) continue;
        const std::string name = nameOf(run);
        // In seconds: a benchmark and its peer may show different units.
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        medians_[name] = seconds;
        auto compared = peers().find(name);
        if (compared == peers().end()) continue;
        for (const auto& [counter, peerName] : compared->second) {
            auto peer = medians_.find(peerName);
            if (peer != medians_.end() && peer->second > 0) run.counters[counter] = seconds / peer->second;
        }
    }
    if (streams_)
        shown_->ReportRuns(shown);
    else
        held_.insert(held_.end(), shown.begin(), shown.end());
}

void PeerRatioReporter::Finalize() {
    if (!held_.empty()) shown_->ReportRuns(held_);
    shown_->Finalize();
}
