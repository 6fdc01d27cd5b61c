#pragma once
// What every benchmark's main does: each benchmark repeated (five times unless
// the command line or the benchmark says otherwise), only the aggregates
// printed, and the medians kept, so a target's ratio is taken from the
// medians of one run, never from the fastest repetition.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_server.h"
#include "platform/data/schema.h"

namespace teskal::bench {

// benchmark::Initialize with the repetitions, the aggregates-only report and
// `flags` put before the caller's own flags (which win).
inline void initialize(int* argc, char** argv, std::initializer_list<const char*> flags = {}) {
  static std::vector<std::string> ours;
  ours = {"--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"};
  ours.insert(ours.end(), flags.begin(), flags.end());
  std::vector<char*> args(argv, argv + *argc);
  auto at = args.begin() + (args.empty() ? 0 : 1);
  for (std::string& f : ours) at = args.insert(at, f.data()) + 1;
  int n = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&n, args.data());
}

// The console report, keeping each benchmark's median real and CPU time and
// the real time of every statistic it reports.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs)
      if (r.error_occurred) {
        failed = true;
      } else if (r.run_type == Run::RT_Aggregate) {
        aggregates[{r.run_name.function_name, r.aggregate_name}] = r.GetAdjustedRealTime();
        if (r.aggregate_name == "median") {
          medians[r.run_name.function_name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
          for (const auto& [nombre, c] : r.counters)
            counters[{r.run_name.function_name, nombre}] = c.value;
        }
      }
  }

  // The ratio of two benchmarks' real times by `stat` (their medians unless
  // told, or a statistic of their own such as "p99"); 0 when one did not run.
  double ratio(const std::string& a, const std::string& b,
               const std::string& stat = "median") const {
    const auto x = aggregates.find({a, stat}), y = aggregates.find({b, stat});
    if (x == aggregates.end() || y == aggregates.end() || y->second == 0) return 0;
    return x->second / y->second;
  }

  // The median of a benchmark's counter; 0 when it did not run.
  double counter(const std::string& benchmark, const std::string& nombre) const {
    const auto c = counters.find({benchmark, nombre});
    return c == counters.end() ? 0 : c->second;
  }

  std::map<std::string, std::pair<double, double>> medians;          // real and CPU time
  std::map<std::pair<std::string, std::string>, double> aggregates;  // real time
  std::map<std::pair<std::string, std::string>, double> counters;    // medians
  bool failed = false;                                               // a run stopped with an error
};

// The machine's load average over the last minute, five and fifteen: a ratio
// is read beside it.
inline std::string carga() {
  std::FILE* f = std::fopen("/proc/loadavg", "r");
  double a = 0, b = 0, c = 0;
  if (f) {
    if (std::fscanf(f, "%lf %lf %lf", &a, &b, &c) != 3) a = b = c = 0;
    std::fclose(f);
  }
  char texto[64];
  std::snprintf(texto, sizeof texto, "%.1f %.1f %.1f", a, b, c);
  return texto;
}

// The size a bench's targets are set at when its work grows with the
// generated year: a million lines unless the bench sets another.
inline long& tamanoDelObjetivo() {
  static long n = 1'000'000;
  return n;
}

// The figure of a target line: the ratio of the two medians and the two
// medians, three figures, whole milliseconds from a second up.
inline std::string figura(double ratio, double medido, double base) {
  const auto ms = [](double v) {
    char t[32];
    std::snprintf(t, sizeof t, v < 1000 ? "%.3g ms" : "%.0f ms", v);
    return std::string(t);
  };
  char t[96];
  std::snprintf(t, sizeof t, "%.2fx (%s / %s)", ratio, ms(medido).c_str(), ms(base).c_str());
  return t;
}

// The work of a target line at the size it ran: a bench whose work grows
// with the generated year names its lines when its text does not (neither
// the run's lines nor a count of lines of its own, "(300.000 líneas)").
inline std::string trabajoDelObjetivo(const std::string& que) {
  if (!tamanoDelAnio().usado || que.find(lineas(benchLines())) != std::string::npos ||
      que.find("líneas)") != std::string::npos)
    return que;
  return que + " (a " + lineas(benchLines()) + ")";
}

// The line tools/tabla_benchmarks.sh gathers into docs/benchmarks.md's table:
// the bench, the work, the figure (the ratio of the two medians and the two
// medians), the baseline, the target, met or missed, and the load. A target
// set at another size than the run's says both: a ratio at 100,000 lines is
// not the one at a million.
inline void informarObjetivo(const char* programa, const std::string& que, double ratio,
                             double medido, double base, const std::string& contra,
                             double objetivo) {
  std::string veredicto = ratio <= objetivo ? "cumplido" : "no cumplido";
  if (tamanoDelAnio().usado && benchLines() != tamanoDelObjetivo())
    veredicto += " a " + lineas(benchLines()) + " (objetivo a " +
                 lineas(tamanoDelObjetivo(), tamanoDelObjetivo()) + ")";
  std::printf("objetivo | %s | %s | %s | %s | %gx | %s | carga %s\n", programa,
              trabajoDelObjetivo(que).c_str(), figura(ratio, medido, base).c_str(), contra.c_str(),
              objetivo, veredicto.c_str(), carga().c_str());
}

// The line of a work the docs give no target: said plainly, with `porque`,
// and the ratio to its baseline when it has one (`ratio` 0 when not).
inline void informarSinObjetivo(const char* programa, const std::string& que,
                                const std::string& porque, double ratio = 0, double medido = 0,
                                double base = 0, const std::string& contra = "-") {
  std::printf("objetivo | %s | %s | %s | %s | - | sin objetivo: %s | carga %s\n", programa,
              trabajoDelObjetivo(que).c_str(), ratio ? figura(ratio, medido, base).c_str() : "-",
              contra.c_str(), porque.c_str(), carga().c_str());
}

// A second baseline of the same work beside the main one (a plain statement
// beside the program's own procedure sent raw): its ratio gets a target line
// too.
struct OtraBase {
  const char* nombre;  // its benchmark
  const char* contra;  // what it does, as the line shows it
};

// The main of a bench whose target is one ratio: the flags read, the
// database laid down by `setUp`, every benchmark run, the ratio of the median
// real times of `medido` and `base` and both client CPU times printed, with
// the target's line (informarObjetivo), the database dropped. `que` names the
// work and `contra` the baseline, as the lines printed show them, `objetivo`
// the target ratio; `flags` go before the command line's; `otras` are further
// baselines. The exit code: 1 when the database could not be laid down or a
// run stopped with an error.
inline int medirContraBase(int* argc, char** argv, const char* programa,
                           const std::string& database, void (*setUp)(), const char* medido,
                           const char* base, const char* que, const char* contra, double objetivo,
                           std::initializer_list<const char*> flags = {},
                           std::initializer_list<OtraBase> otras = {}) {
  initialize(argc, argv, flags);
  if (!preparar(programa, setUp)) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  if (const double r = reporter.ratio(medido, base)) {
    std::printf("%s %.2fx %s (objetivo %gx); client CPU %.1f ms against %.1f ms\n", que, r, contra,
                objetivo, t.at(medido).second, t.at(base).second);
    informarObjetivo(programa, que, r, t.at(medido).first, t.at(base).first, contra, objetivo);
  }
  for (const OtraBase& otra : otras)
    if (const double r = reporter.ratio(medido, otra.nombre))
      informarObjetivo(programa, que, r, t.at(medido).first, t.at(otra.nombre).first, otra.contra,
                       objetivo);
  bench::borrarBase(target(database));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}

}  // namespace teskal::bench
