#pragma once
// Records shared between the payroll main form and the payroll dialogs and
// forms it calls.
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// The period chosen in a payroll period dialog.
struct LK_REP_NOM_T : records::Record<LK_REP_NOM_T> {
  static constexpr std::string_view kName = "LK-REP-NOM";
  records::Digits<4> ano;
  records::Text<1> frecuencia;  // "M" monthly, "Q" fortnightly
  records::Digits<2> periodo;   // 00 every period
};
static_assert(records::widthOf<LK_REP_NOM_T>() == 7);

// The employee chosen in the employee dialog; 18 zeros for none.
struct LK_EMPL_T : records::Record<LK_EMPL_T> {
  static constexpr std::string_view kName = "LK-EMPL";
  records::Digits<18> nit;
};
static_assert(records::widthOf<LK_EMPL_T>() == 18);

// The cost centre chosen in the cost-centre dialog; blank for none.
struct LINKAGE_NOM_CENTRO_T : records::Record<LINKAGE_NOM_CENTRO_T> {
  static constexpr std::string_view kName = "LINKAGE-NOM-CENTRO";
  records::Text<5> centro;
};
static_assert(records::widthOf<LINKAGE_NOM_CENTRO_T>() == 5);

// The settlement handed to the payment-posting form.
struct LINKAGE_LIQUIDACION_T : records::Record<LINKAGE_LIQUIDACION_T> {
  static constexpr std::string_view kName = "LINKAGE-LIQUIDACION";
  records::Digits<11> liquidacion;
  records::Digits<4> ano;
};
static_assert(records::widthOf<LINKAGE_LIQUIDACION_T>() == 15);

// A payslip: the settlement and its employee; 18 zeros for every employee.
struct LINKAGE_MOD_PAGO_T : records::Record<LINKAGE_MOD_PAGO_T> {
  static constexpr std::string_view kName = "LINKAGE-MOD-PAGO";
  records::Digits<11> liquidacion;
  records::Digits<18> empleado;
};
static_assert(records::widthOf<LINKAGE_MOD_PAGO_T>() == 29);

// The year and third party of the year-and-id dialog.
struct LINKAGE_ACEPTAR_ANONIT_T : records::Record<LINKAGE_ACEPTAR_ANONIT_T> {
  static constexpr std::string_view kName = "LINKAGE-ACEPTAR-ANONIT";
  records::Digits<4> ano;
  records::Digits<18> nit;
};
static_assert(records::widthOf<LINKAGE_ACEPTAR_ANONIT_T>() == 22);

// The novelty batch (nov_id of nom_cab_nov) handed to the capture by concept.
struct LINKAGE_NOVEDADES_LOTE_T : records::Record<LINKAGE_NOVEDADES_LOTE_T> {
  static constexpr std::string_view kName = "LINKAGE-NOVEDADES-LOTE";
  records::Digits<11> lote;
};
static_assert(records::widthOf<LINKAGE_NOVEDADES_LOTE_T>() == 11);

// The period the novelties form shows, beside its batch: the capture by
// concept makes the batch's header from it when the form has none yet.
// Blank frequency and period 00 when no period is chosen.
struct LINKAGE_NOVEDADES_PERIODO_T : records::Record<LINKAGE_NOVEDADES_PERIODO_T> {
  static constexpr std::string_view kName = "LINKAGE-NOVEDADES-PERIODO";
  records::Digits<4> ano;
  records::Text<1> frecuencia;  // "M" monthly, "Q" fortnightly
  records::Digits<2> periodo;
};
static_assert(records::widthOf<LINKAGE_NOVEDADES_PERIODO_T>() == 7);

// The year whose service-bonus payment dates FRMFECPRIMA keeps; FRMOFI
// writes it before the call.
struct LINKAGE_PRIMAS_T : records::Record<LINKAGE_PRIMAS_T> {
  static constexpr std::string_view kName = "LINKAGE-PRIMAS";
  records::Digits<4> ano;
};
static_assert(records::widthOf<LINKAGE_PRIMAS_T>() == 4);

inline LK_REP_NOM_T& lkRepNom() { return records::bind<LK_REP_NOM_T>(); }
inline LK_EMPL_T& lkEmpl() { return records::bind<LK_EMPL_T>(); }
inline LINKAGE_NOM_CENTRO_T& linkageNomCentro() { return records::bind<LINKAGE_NOM_CENTRO_T>(); }
inline LINKAGE_LIQUIDACION_T& linkageLiquidacion() {
  return records::bind<LINKAGE_LIQUIDACION_T>();
}
inline LINKAGE_MOD_PAGO_T& linkageModPago() { return records::bind<LINKAGE_MOD_PAGO_T>(); }
inline LINKAGE_ACEPTAR_ANONIT_T& linkageAceptarAnonit() {
  return records::bind<LINKAGE_ACEPTAR_ANONIT_T>();
}
inline LINKAGE_NOVEDADES_LOTE_T& linkageNovedadesLote() {
  return records::bind<LINKAGE_NOVEDADES_LOTE_T>();
}
inline LINKAGE_NOVEDADES_PERIODO_T& linkageNovedadesPeriodo() {
  return records::bind<LINKAGE_NOVEDADES_PERIODO_T>();
}
inline LINKAGE_PRIMAS_T& linkagePrimas() { return records::bind<LINKAGE_PRIMAS_T>(); }

}  // namespace teskal
