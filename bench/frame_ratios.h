#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Frame benchmarks compare themselves with a peer from the same run. A
// benchmark names itself and its peer by function and arguments
// ("BM_LessonFrameAtSize/1920/1080"); the report then sets `counter` to its
// median time over the peer's median. Without repetitions the one run stands
// for its median; the counter is absent when the peer has not run before it.
void compareWithPeer(const std::string& name, const std::string& peer, const std::string& counter);

// The display reporter the command line asks for (console, JSON or CSV), with
// the peer counters added: on the median's line, or the single run's. CSV
// takes its columns from the first lines it is given, so it is given every
// line at once, at the end.
class PeerRatioReporter : public benchmark::BenchmarkReporter {
public:
    PeerRatioReporter();
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    bool streams_;
    std::vector<Run> held_;
    std::map<std::string, double> medians_;
};
