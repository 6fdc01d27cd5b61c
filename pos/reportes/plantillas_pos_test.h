#pragma once
// A report family's golden files opened on their layouts as TeskalPOS's
// report program finds them: its own in REPORTES/POS (the library's
// platform/report/templates/POS, where its records differ from TeskalERP's
// twins), else the shipped one of both programs; each laid out without
// warnings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "platform/os/os_test_support.h"
#include "platform/report/layout.h"

namespace teskal::pos::reportes::testing {

struct PlantillaPos {
  const char* dorado;     // in <familia>/golden
  const char* plantilla;  // the layout it names
  bool propia;            // TeskalPOS's own
};

// `familia`: the library's family folder holding the golden files.
inline void comprobarPlantillasPos(const char* familia, std::initializer_list<PlantillaPos> casos) {
  namespace fs = std::filesystem;
  os::testing::TempDir dir;
  const fs::path reportes = dir.path() / "REPORTES";
  fs::copy(REPORT_TEMPLATES, reportes, fs::copy_options::recursive);
  setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
  for (const PlantillaPos& c : casos) {
    SCOPED_TRACE(c.dorado);
    const fs::path copia = dir.path() / c.dorado;
    fs::copy_file(fs::path(familia) / "golden" / c.dorado, copia);
    std::string error;
    auto r = report::Report::open(copia, error, {reportes});
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->templateSource(), report::Report::TemplateSource::File);
    EXPECT_EQ(r->layoutTemplate().name, c.plantilla);
    EXPECT_EQ(fs::exists(reportes / "POS" / c.plantilla), c.propia);
    EXPECT_TRUE(r->warnings().empty()) << r->warnings().front();
    EXPECT_TRUE(r->indexTo(10));
    EXPECT_GE(r->pageCount(), 1u);
  }
  unsetenv("TESKAL_REPORTES_PROPIOS");
}

}  // namespace teskal::pos::reportes::testing
