#include "platform/report/report_template.h"

#include <gtest/gtest.h>

#include "platform/report/report_test_support.h"
#include "platform/report/shipped_templates.h"

namespace teskal::report {
namespace {

using os::testing::TempDir;
using testing::writeFile;

TEST(ReportTemplate, EveryShippedTemplateLoads) {
  ASSERT_GE(shippedTemplates().size(), 6u);
  for (const ShippedTemplate& s : shippedTemplates()) {
    TemplateLoad load = parseTemplate(s.text, std::string(s.name));
    EXPECT_TRUE(load.tmpl) << s.name << ": " << (load.errors.empty() ? "" : load.errors.front());
  }
}

TEST(ReportTemplate, ParsesPageBandsAndElements) {
  TemplateLoad load = parseTemplate(R"(# prueba
page size=letter orientation=landscape
margins left=5 top=6 right=7 bottom=8
areas header=20 footer=10
font family="DejaVu Sans" size=8
export sections=AUXILIART,auxiliarc
band EMPRESA header
  text "{2} ""S.A.S.""" x=0 y=0 w=100 size=12 bold align=center
end
band fpago* footer rows=3 height=4
  field 1 x=0 y=0
end
band AUXILIART detail height=4.5
  line x=0 y=4.5 x2=100 pen=0.2
  box x=0 y=0 w=10 h=4 fill=#D9E2F3
  image "{1}" x=0 y=0 w=10 h=10
end
band "" skip
end
band * group height=5
end
)",
                                    "P.KWX");
  ASSERT_TRUE(load.tmpl) << load.errors.front();
  const Template& t = *load.tmpl;
  EXPECT_TRUE(t.landscape);
  EXPECT_NEAR(t.pageWidth / kTwipsPerMm, 279.4, 0.01);
  EXPECT_NEAR(t.marginBottom / kTwipsPerMm, 8, 0.01);
  EXPECT_NEAR(t.headerHeight / kTwipsPerMm, 20, 0.01);
  EXPECT_TRUE(t.exportable);
  EXPECT_EQ(t.exportSections, (std::vector<std::string>{"AUXILIART", "auxiliarc"}));
  const Band* empresa = t.bandFor("EMPRESA");
  ASSERT_TRUE(empresa);
  EXPECT_EQ(empresa->elements.at(0).text, "{2} \"S.A.S.\"");
  EXPECT_EQ(empresa->elements.at(0).align, Align::Center);
  EXPECT_TRUE(empresa->elements.at(0).font.bold);
  EXPECT_EQ(empresa->elements.at(0).font.size, 12);
  EXPECT_EQ(t.bandFor("fpago2")->section, "fpago");
  EXPECT_EQ(t.bandFor("fpago2")->rows, 3);
  EXPECT_EQ(t.bandFor("AUXILIART")->elements.size(), 3u);
  EXPECT_EQ(t.bandFor("")->kind, Band::Kind::Skip);
  // Section names are matched as the writer spells them; * takes the rest.
  EXPECT_EQ(t.bandFor("auxiliart")->kind, Band::Kind::Group);
  EXPECT_EQ(t.keptSections(), (std::vector<std::string>{"EMPRESA"}));
}

TEST(ReportTemplate, MistakesAreReportedWithTheirLineNumber) {
  struct Case {
    std::string text, message;
  };
  const std::vector<Case> cases = {
      {"pagina size=letter", "P.KWX, línea 1: instrucción desconocida «pagina»"},
      {"page size=tabloide", "P.KWX, línea 1: tamaño de página desconocido «tabloide»"},
      {"\nband A detail\n text \"x\" x=0 y=0\nend",
       "P.KWX, línea 2: una banda detail o group necesita height= mayor que 0"},
      {"band A header\n text \"{dos}\" x=0 y=0\nend", "P.KWX, línea 2: marca desconocida «{dos}»"},
      {"band A header\n text \"{2\" x=0 y=0\nend",
       "P.KWX, línea 2: falta la llave que cierra «{2»"},
      {"band A header\n text \"x\" x=0 y=0 negrita\nend",
       "P.KWX, línea 2: opción desconocida «negrita»"},
      {"band A header\n text \"x\" y=0\nend", "P.KWX, línea 2: falta la posición x= y="},
      {"band A header\n text \"x x=0 y=0\nend",
       "P.KWX, línea 2: falta la comilla que cierra el texto"},
      {"band A header\n field 0 x=0 y=0\nend",
       "P.KWX, línea 2: «field» lleva el número de campo, desde 1"},
      {"band A header\n text \"x\" x=abc y=0\nend",
       "P.KWX, línea 2: «abc» no es un número válido para x"},
      {"band A header\n box x=0 y=0 w=3 h=3 fill=azul\nend",
       "P.KWX, línea 2: «azul» no es un color"},
      {"text \"x\" x=0 y=0", "P.KWX, línea 1: «text» debe ir dentro de una banda"},
      {"end", "P.KWX, línea 1: «end» sin una banda abierta"},
      {"band A header\n", "P.KWX, línea 1: la banda «A» no termina con «end»"},
      {"band A header\nend\nband A footer\nend", "P.KWX, línea 3: la sección «A» ya tiene banda"},
      {"band A sideways\nend", "P.KWX, línea 1: clase de banda desconocida «sideways»"},
      {"band A detail height=4 rows=2\nend", "P.KWX, línea 1: «rows» es un número entero desde 1"},
      {"band A header\n text \"x\" x=0 y=0 wrap\nend",
       "P.KWX, línea 2: «wrap» necesita el alto h="},
      {"margins all=150", "P.KWX: las márgenes y las áreas fijas no dejan espacio en la página"},
  };
  for (const Case& c : cases) {
    TemplateLoad load = parseTemplate(c.text, "P.KWX");
    EXPECT_FALSE(load.tmpl) << c.text;
    ASSERT_FALSE(load.errors.empty()) << c.text;
    EXPECT_EQ(load.errors.front().substr(0, c.message.size()), c.message) << load.errors.front();
  }
}

TEST(ReportTemplate, ResolvedInTheFolderWhateverTheCaseAndExtension) {
  TempDir dir;
  std::filesystem::create_directories(dir / "REPORTES" / "Etiquetas");
  const auto invoice = writeFile(dir / "REPORTES" / "COMFAC.KWX", "");
  const auto label = writeFile(dir / "REPORTES" / "Etiquetas" / "MaeBar1.kwx", "");
  const auto folder = dir / "REPORTES";
  struct Case {
    std::string line;
    std::optional<std::filesystem::path> found;
  };
  const std::vector<Case> cases = {
      {"REPORTES\\COMFAC.KWX", invoice},
      {"reportes\\comfac.kwx", invoice},
      {"REPORTES\\COMFAC", invoice},
      {"COMFAC   ", invoice},
      {"REPORTES/comfac", invoice},
      {"REPORTES\\ETIQUETAS\\MAEBAR1.KWX", label},
      {invoice.string(), invoice},
      {(dir / "reportes" / "comfac").string(), invoice},
      {"REPORTES\\CTBAUXG.KWX", std::nullopt},
      {"REPORTES\\..\\COMFAC.KWX", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveTemplate(c.line, folder), c.found) << c.line;
  EXPECT_EQ(templateBaseName("REPORTES\\comfacpos"), "COMFACPOS");
  EXPECT_EQ(templateBaseName("REPORTES\\DIAN-300-2.KWX"), "DIAN-300-2");
}

TEST(ReportTemplate, FamiliesHaveABuiltInDefault) {
  for (const char* name : {"COMFACXYZ", "COMCTB2", "COMTESRC", "COMINVENT", "MAEBAR7",
                           "PRODETIQUETAS3", "DIAN-300-2", "220-2026"})
    EXPECT_TRUE(familyTemplate(name)) << name;
  EXPECT_FALSE(familyTemplate("CTBAUXG"));
}

}  // namespace
}  // namespace teskal::report
