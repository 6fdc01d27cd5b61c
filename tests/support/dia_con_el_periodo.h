#pragma once
// A capture whose date is typed as year, month and day in TXTANO, TXTMES
// and TXTDIA, which checks the date only as the day is left: a change of
// month or year that leaves the day outside its month is taken in silence
// and refused ("Día fuera del rango permitido", the focus back on the day)
// when the day box is left again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/input.h"

namespace teskal::testing {

struct CambioDePeriodo {
  const char *ano, *mes, *dia;  // typed first, taken
  const char *caja, *nuevo;     // then changed
  bool tomado;
};

inline constexpr CambioDePeriodo kCambiosDePeriodo[] = {
    {"2026", "1", "29", "TXTMES", "2", false},   {"2028", "1", "29", "TXTMES", "2", true},
    {"2026", "3", "31", "TXTMES", "4", false},   {"2028", "2", "29", "TXTANO", "2026", false},
    {"2026", "2", "28", "TXTANO", "2028", true}, {"2026", "5", "31", "TXTMES", "7", true},
    {"2026", "12", "30", "TXTMES", "11", true}};

// Each case on a form `abrir()` opens afresh, the focus then taken to
// `fuera`: the change is taken in silence, and only leaving the day box
// again refuses a day the new month has not.
template <class Abrir>
void revisarPeriodoSoloConElDia(forms::headless::Headless& h, Abrir abrir, const char* fuera) {
  namespace hl = forms::headless;
  for (const auto& k : kCambiosDePeriodo) {
    SCOPED_TRACE(std::string(k.ano) + "-" + k.mes + "-" + k.dia + ", " + k.caja + " " + k.nuevo);
    std::shared_ptr<forms::Form> f = abrir();
    hl::type(*f, "TXTDIA", "1");
    hl::type(*f, "TXTANO", k.ano);
    hl::type(*f, "TXTMES", k.mes);
    hl::type(*f, "TXTDIA", k.dia);
    hl::focus(*f, fuera);
    ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
    hl::type(*f, k.caja, k.nuevo);
    EXPECT_TRUE(forms::input::focus(f->control(fuera)));
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    hl::focus(*f, "TXTDIA");
    EXPECT_EQ(forms::input::focus(f->control(fuera)), k.tomado);
    if (k.tomado) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, "Día fuera del rango permitido");
      EXPECT_EQ(f->focused(), &f->control("TXTDIA"));
    }
    h.messages.clear();
    f->close();
  }
}

}  // namespace teskal::testing
