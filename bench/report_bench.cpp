// The report program on ledger-sized data files: the first page shown (laid
// out and drawn) and the peak memory for 1,000 and 1,000,000 records of 700
// characters, which should stay flat; the whole index and the last page; the
// PDF of 100,000 records against reading the same file raw, and against
// drawing the same texts straight into QPdfWriter (the floor of any PDF of it
// through the toolkit's writer, which places every glyph on its own).
// Run by hand: ./build/ci/bin/report_bench   (files go to $TMPDIR, ~700 MB, removed at its end)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_main.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"

namespace {

namespace fs = std::filesystem;
using teskal::report::Report;

const char* const kTemplate = R"(page size=letter orientation=landscape
margins all=8
areas header=16 footer=8
font size=7
band EMPRESA header
  text "{1}" x=0 y=0 w=200 size=10 bold
  text "Del {2} al {3}" x=0 y=6 w=200
end
band CUENTA group height=5
  text "Cuenta {1} {2}" x=0 y=0.5 w=200 bold
end
band AUXILIART detail height=4
  text "{1}" x=0 y=0 w=20
  text "{2}" x=20 y=0 w=30
  text "{3}" x=50 y=0 w=120
  text "{4}" x=170 y=0 w=30 align=right
  text "{5}" x=200 y=0 w=30 align=right
end
band @page footer
  text "Página {page} de {pages}" x=0 y=2 w=263 align=right
end
)";

fs::path folder() {
  const char* tmp = std::getenv("TMPDIR");
  fs::path f = fs::path(tmp ? tmp : "/tmp") / "teskal-report-bench";
  fs::create_directories(f / "REPORTES");
  std::ofstream(f / "REPORTES" / "BENCHAUX.KWX") << kTemplate;
  return f;
}

// A ledger auxiliary: an account every 50 movements, records padded to 700.
fs::path ledger(std::size_t records) {
  const fs::path path = folder() / ("aux" + std::to_string(records) + ".KWD");
  if (fs::exists(path)) return path;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  auto line = [&](std::string s) {
    s.resize(700, ' ');
    s += "\r\n";
    std::fwrite(s.data(), 1, s.size(), f);
  };
  line("TEMPLATE=REPORTES\\BENCHAUX.KWX");
  line("|EMPRESA|COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.|2024/01/01|2024/12/31|");
  for (std::size_t i = 0; i < records; ++i) {
    if (i % 50 == 0) line("|CUENTA|" + std::to_string(110505 + i / 50) + "|Caja general|");
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "|AUXILIART|2024/%02zu/%02zu|RC-%08zu|Recaudo factura FE%zu %s|%17s|%17s|",
                  1 + i % 12, 1 + i % 28, i, i, "cliente nacional", "1,234,567.89", "0.00");
    line(buf);
  }
  std::fclose(f);
  return path;
}

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The process's own processor time (user and system), beside the wall clock
// of a shared machine.
double cpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The toolkit writer's floor: the same file read line by line and the same texts drawn
// where the template puts them, 44 movements a page, straight through
// QPdfWriter as glyph runs of one font, with no template, layout or page
// index; the heading and page number once a page. Same glyphs out, none of
// the report program's work.
bool rawPdf(const std::string& file) {
  QPdfWriter writer(QString::fromStdString((folder() / "raw.pdf").string()));
  writer.setResolution(600);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  QPainter p(&writer);
  const double mm = 600 / 25.4;
  QFont font("DejaVu Sans");
  font.setPointSizeF(7);
  font.setHintingPreference(QFont::PreferNoHinting);
  QRawFont raw = QRawFont::fromFont(font);
  raw.setPixelSize(7 * 600 / 72.0);
  auto draw = [&](double x, double y, const QString& text) {
    QGlyphRun run;
    run.setRawFont(raw);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    QList<QPointF> at(glyphs.size());
    double w = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      at[i] = QPointF(w, 0);
      w += advances[i].x();
    }
    run.setGlyphIndexes(glyphs);
    run.setPositions(at);
    p.drawGlyphRun(QPointF(x, y), run);
  };
  std::ifstream in(file, std::ios::binary);
  std::string line;
  std::getline(in, line);  // the template line
  int onPage = 0, page = 1;
  const double x[] = {0, 20, 50, 170, 200};
  while (std::getline(in, line)) {
    const bool cuenta = line.rfind("|CUENTA|", 0) == 0;
    if (!cuenta && line.rfind("|AUXILIART|", 0) != 0) continue;
    if (onPage == 44) {
      writer.newPage();
      onPage = 0;
      ++page;
    }
    if (onPage == 0) {
      draw(8 * mm, 12 * mm, "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.");
      draw(250 * mm, 210 * mm, QString("Página %1").arg(page));
    }
    const double y = (26 + 4 * onPage) * mm;
    if (cuenta) {
      const std::size_t end = line.find('|', 8), fin = line.find('|', end + 1);
      draw(8 * mm, y,
           QString::fromStdString("Cuenta " + line.substr(8, end - 8) + " " +
                                  line.substr(end + 1, fin - end - 1)));
      ++onPage;
      continue;
    }
    std::size_t at = 11;
    for (double fx : x) {
      const std::size_t end = line.find('|', at);
      std::string field = line.substr(at, end - at);
      field.erase(0, field.find_first_not_of(' '));
      field.erase(field.find_last_not_of(' ') + 1);
      draw((8 + fx) * mm, y, QString::fromStdString(field));
      at = end + 1;
    }
    ++onPage;
  }
  return p.end();
}

// Child modes, each in a fresh process so its peak memory is its own:
//   report_bench --primera <file>   first page laid out and drawn
//   report_bench --ultima <file>    whole index, last page drawn
//   report_bench --pdf <file>       the whole PDF
//   report_bench --pdfcrudo <file>  the PDF's floor (rawPdf)
int child(const std::string& mode, const std::string& file) {
  const auto start = std::chrono::steady_clock::now();
  if (mode == "--pdfcrudo") {
    if (!rawPdf(file)) return 1;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f %ld %.3f\n", ms, peakKb(), cpuMs());
    return 0;
  }
  std::string error;
  auto r = Report::open(file, error, {folder() / "REPORTES"});
  if (!r) return 1;
  if (mode == "--pdf") {
    if (!teskal::report::writePdf(*r, folder() / "bench.pdf", error)) return 1;
  } else {
    std::size_t k = 0;
    if (mode == "--ultima") {
      r->indexTo(std::size_t(-1) / 2);
      k = r->pageCount() - 1;
    }
    QImage image = teskal::report::renderPage(*r->page(k), 96);
    if (image.isNull()) return 1;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f %ld %.3f\n", ms, peakKb(), cpuMs());
  return 0;
}

std::string self;

void runChild(benchmark::State& state, const char* mode, std::size_t records) {
  const fs::path file = ledger(records);
  double ms = 0, cpu = 0;
  long kb = 0;
  for (auto _ : state) {
    std::FILE* p = ::popen((self + " " + mode + " " + file.string()).c_str(), "r");
    if (!p || std::fscanf(p, "%lf %ld %lf", &ms, &kb, &cpu) != 3)
      state.SkipWithError("el proceso hijo falló");
    if (p) ::pclose(p);
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["cpu_ms"] = cpu;
  state.counters["peak_MB"] = double(kb) / 1024.0;
  state.counters["file_MB"] = double(fs::file_size(file)) / 1e6;
}

void BM_FirstPage(benchmark::State& state) { runChild(state, "--primera", state.range(0)); }
BENCHMARK(BM_FirstPage)
    ->Arg(1000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_LastPageAfterFullIndex(benchmark::State& state) {
  runChild(state, "--ultima", state.range(0));
}
BENCHMARK(BM_LastPageAfterFullIndex)
    ->Arg(1000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_Pdf(benchmark::State& state) { runChild(state, "--pdf", state.range(0)); }
BENCHMARK(BM_Pdf)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

void BM_PdfRaw(benchmark::State& state) { runChild(state, "--pdfcrudo", state.range(0)); }
BENCHMARK(BM_PdfRaw)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// The floor: reading the same file raw, counting its lines.
void BM_ReadRaw(benchmark::State& state) {
  const fs::path file = ledger(state.range(0));
  std::string buf(1 << 16, '\0');
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    std::size_t lines = 0;
    ssize_t n;
    while ((n = ::read(fd, buf.data(), buf.size())) > 0)
      for (ssize_t i = 0; i < n; ++i) lines += buf[i] == '\n';
    ::close(fd);
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_ReadRaw)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  self = fs::canonical("/proc/self/exe").string();
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode == "--primera" || mode == "--ultima" || mode == "--pdf" || mode == "--pdfcrudo") {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return child(mode, argv[2]);
  }
  // One repetition each but the PDF's pair, whose turns are interleaved.
  teskal::bench::initialize(
      &argc, argv, {"--benchmark_repetitions=1", "--benchmark_enable_random_interleaving=true"});
  teskal::bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The PDF's goal is a time, not a ratio: said beside its ratio to the
  // toolkit writer's floor.
  if (const double r = reporter.ratio("BM_Pdf", "BM_PdfRaw")) {
    const double ms = reporter.medians.at("BM_Pdf").first;
    char porque[96];
    std::snprintf(porque, sizeof porque, "its goal is 3 s, not a ratio: %s (%.0f ms)",
                  ms <= 3000 ? "met" : "missed", ms);
    teskal::bench::informarSinObjetivo("report_bench", "el PDF de 100.000 registros", porque, r, ms,
                                       reporter.medians.at("BM_PdfRaw").first,
                                       "the same texts drawn straight into QPdfWriter");
  }
  // Its data files (some 700 MB) go with the run.
  fs::remove_all(folder());
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
