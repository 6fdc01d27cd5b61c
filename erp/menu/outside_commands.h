#pragma once
// The main menu's commands that start outside programs or show outside files:
//   "&Calculadora"                     (MNU-CALC)    comandoCalculadora(cmdde)
//   "Corregir Conflicto de Versiones"  (mnuKwx)      comandoCorregirKwx(cmdde)
//   "Información de Versiones"         (MnuInfoVer)  comandoInfoVersiones(menu)
//
// In MNUCTB's event map:
//   on("MNU-CALC", Event::Click, [this] { erp::comandoCalculadora(get<DataExchange>("CmDDE1")); });
//   on("mnuKwx", Event::Click, [this] { erp::comandoCorregirKwx(get<DataExchange>("CmDDE1")); });
//   on("MnuInfoVer", Event::Click, [this] { erp::comandoInfoVersiones(*this); });
//
// Programs are started by the menu's data-exchange control (`cmdde`), with
// an argument vector, never through a shell, and are not waited for; no setting chooses them. The
// calculator is the first of gnome-calculator, galculator, mate-calc, kcalc, qalculate-gtk and
// xcalc found in PATH, the machine's own; the report program is <program files>/KWX/kwx
// (platform/os/report_program.h).
#include <optional>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/os/report_program.h"

namespace teskal::erp {

inline constexpr const char* kTituloComando = "Teskal - Ejecuta Comando CBL";
inline constexpr const char* kNotasDeVersion = "versiones.txt";

// The calculator, or nothing when none is set or installed.
std::optional<os::ProgramaExterno> programaCalculadora();

// Starts the calculator, where one is installed; nothing is told either way.
void comandoCalculadora(const forms::DataExchange& cmdde);

// Removes the report program's folder of per-user data (APPDATA's "KWX")
// with everything the program kept in it, and then starts the report
// program; the outcome is shown either way.
void comandoCorregirKwx(const forms::DataExchange& cmdde);

// Loads the version notes "versiones.txt" of the program's folder into the
// menu's text box "txtInfoVer", shows it and gives it the focus.
void comandoInfoVersiones(forms::Form& menu);

}  // namespace teskal::erp
