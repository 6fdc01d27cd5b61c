// The quantity prompt: End accepts what the box holds, cut to cents.
#include "stock/escritorio/frmpidecantidad.h"

#include <gtest/gtest.h>

#include "common/records/document_records.h"
#include "platform/forms/headless/headless.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

// Each case opens a fresh prompt, types a text, releases one key and checks both the record and
// whether the form stays open; 2.999 must give 299, where rounding would give 300.
TEST(FrmPideCantidadTest, EndAcceptsTheQuantityCutToCents) {
  hl::Headless h;
  struct Caso {
    const char* texto;
    int tecla;
    const char* queda;  // LINKAGE-CANTIDAD after the key
    bool cierra;
  } casos[] = {
      {"1,234.56", vk::kEnd, "00000000123456", true}, {"0.00", vk::kEnd, "00000000000000", true},
      {"2.999", vk::kEnd, "00000000000299", true},    {"-7", vk::kEnd, "00000000000700", true},
      {"doce", vk::kEnd, "00000000000000", true},     {"5", vk::kReturn, "99999999999999", false},
      {"5", vk::kF8, "99999999999999", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    // No case yields all nines, so a record left alone can be told from one set to zero by "0.00"
    // or "doce".
    linkageCantidad().cantidad = "99999999999999";
    auto f = h.open<FRMPIDECANTIDAD>();
    EXPECT_EQ(f->name(), "FrmPideCantidad") << "its own name; called as FRMPIDECANTIDAD";
    hl::type(*f, "TxtCantidad", c.texto);
    hl::focus(*f, "TxtCantidad");
    hl::keyUp(*f, c.tecla);
    EXPECT_EQ(linkageCantidad().cantidad.str(), c.queda);
    EXPECT_EQ(f->isOpen(), !c.cierra);
    // Return and F8 leave the form open; closing it by its box must not write the record either.
    if (f->isOpen()) hl::closeBox(*f);
    EXPECT_EQ(linkageCantidad().cantidad.str(), c.queda) << "closing changes nothing";
  }
}

}  // namespace
}  // namespace teskal::stock
