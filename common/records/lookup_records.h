#pragma once
// Records through which the lookup libraries take their question and give
// their answer.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// What the master-record search looks for.
struct SEEKFORM_LINKAGE_ENTRADA_T : records::Record<SEEKFORM_LINKAGE_ENTRADA_T> {
  static constexpr std::string_view kName = "SEEKFORM-LINKAGE-ENTRADA";
  records::Text<5> tipo;  // "CTA", "TER", "ART", "BOD", "PROY", "CEN", "SUC", "VEN", "ZON"
  records::Digits<4> ano;
};
static_assert(records::widthOf<SEEKFORM_LINKAGE_ENTRADA_T>() == 9);

// Mode "BDS": the product whose warehouses with stock are listed.
struct SEEKFORM_LINKAGE_ENTRADA_OD_T : records::Record<SEEKFORM_LINKAGE_ENTRADA_OD_T> {
  static constexpr std::string_view kName = "SEEKFORM-LINKAGE-ENTRADA-OD";
  records::Text<20> producto;
};
static_assert(records::widthOf<SEEKFORM_LINKAGE_ENTRADA_OD_T>() == 20);

// The record the search chose: written only by a pick, and only the fields
// of its mode; nothing clears it.
struct SEEKFORM_LINKAGE_SALIDA_T : records::Record<SEEKFORM_LINKAGE_SALIDA_T> {
  static constexpr std::string_view kName = "SEEKFORM-LINKAGE-SALIDA";
  records::Text<5> tipo;
  records::Digits<14> nit;    // "TER", "VEN", "ING", "TAL": the third party's tax id
  records::Digits<4> bodega;  // "BOD", "BD1", "BDS": the warehouse code
  records::Text<20> codigo;   // every other mode; "CTA": the account as the grid shows it
  records::Text<100> nombre;
};
static_assert(records::widthOf<SEEKFORM_LINKAGE_SALIDA_T>() == 143);

// The product whose stock by warehouse the search's pop-up shows.
struct LK_SEEKFORM_SALDO_T : records::Record<LK_SEEKFORM_SALDO_T> {
  static constexpr std::string_view kName = "LK-SEEKFORM-SALDO";
  records::Text<20> codigo;
  records::Text<255> nombre;
  records::Text<10> fecha;  // yyyy/mm/dd
};
static_assert(records::widthOf<LK_SEEKFORM_SALDO_T>() == 285);

// What the events form shows and records.
struct LINKAGE_EVENTOS_T : records::Record<LINKAGE_EVENTOS_T> {
  static constexpr std::string_view kName = "LINKAGE-EVENTOS";
  records::Text<20> tipo;
  records::Text<50> tabla;
  records::Text<20> codigo;
  records::Text<255> evento;
};
static_assert(records::widthOf<LINKAGE_EVENTOS_T>() == 345);

// A scanned text and the product code, batch and expiry date taken from it.
struct LINKAGE_BARRAS_T : records::Record<LINKAGE_BARRAS_T> {
  static constexpr std::string_view kName = "LINKAGE-BARRAS";
  records::Text<100> barras;
  records::Text<30> codigo;
  records::Text<30> lote;
  records::Digits<8> vence;  // yyyymmdd
};
static_assert(records::widthOf<LINKAGE_BARRAS_T>() == 168);

// Passed to the third parties form, the master forms and the user forms.
struct VARIABLES_A_ENVIAR_T : records::Record<VARIABLES_A_ENVIAR_T> {
  static constexpr std::string_view kName = "VARIABLES-A-ENVIAR";
  records::Text<1> modo;  // "N" new, "E" edit, "U" copy rights (user forms)
  records::Text<20> codigo;
  records::Digits<4> ano;  // a year, or the list position in the user forms
};
static_assert(records::widthOf<VARIABLES_A_ENVIAR_T>() == 25);

// Returned by the third parties form, the master forms and the user forms.
struct VARIABLES_EXTERNAS_T : records::Record<VARIABLES_EXTERNAS_T> {
  static constexpr std::string_view kName = "VARIABLES-EXTERNAS";
  records::Text<60> texto;
  records::Text<20> codigo;
  records::Text<2> otro;
  records::Text<1> resultado;  // "S", "E" or blank
  records::Digits<4> ano;      // a year, or the list position sent
};
static_assert(records::widthOf<VARIABLES_EXTERNAS_T>() == 87);

// VARIABLES-EXTERNAS in the layout of the form that wrote it: the record forms
// of the masters library put the code at 62-81 (61 and 82 blank), the third
// parties form at 61-80 (81-82 blank). Text, flag and the 4 digits sit alike.
class ResultadoRegistro {
 public:
  enum class Forma { Maestro, Tercero };
  ResultadoRegistro(VARIABLES_EXTERNAS_T& r, Forma forma) : r_(r), forma_(forma) {}

  std::string texto() const { return r_.sub(1, 60); }
  std::string codigo() const { return r_.sub(inicioCodigo(), 20); }
  // "S" added, "E" changed, blank nothing saved.
  std::string resultado() const { return r_.sub(83, 1); }
  std::string fila() const { return r_.sub(84, 4); }

  // What a record form leaves on a completed save.
  void escribir(std::string_view texto, std::string_view codigo, std::string_view resultado,
                std::string_view fila) {
    r_.clear();
    r_.setSub(1, 60, texto);
    r_.setSub(inicioCodigo(), 20, codigo);
    r_.setSub(83, 1, resultado);
    r_.setSub(84, 4, fila);
  }

 private:
  std::size_t inicioCodigo() const { return forma_ == Forma::Maestro ? 62 : 61; }
  VARIABLES_EXTERNAS_T& r_;
  Forma forma_;
};

// The year of the chart of accounts the masters browser lists, for the
// account forms it calls; the budgets' account pick (FRMPUC) also takes the
// run under which it writes the accounts marked into tmp_presupuesto (the
// capture form's own, so two sessions picking at once never meet).
struct LINKAGE_PUC_ANO_T : records::Record<LINKAGE_PUC_ANO_T> {
  static constexpr std::string_view kName = "LINKAGE-PUC-ANO";
  records::Digits<4> ano;
  records::Text<36> corrida;
};
static_assert(records::widthOf<LINKAGE_PUC_ANO_T>() == 40);

// What the masters browser's Tools entries ask the chart copy form to do:
// "cpc" copy the accounts, "cpp" copy their parameters, from the year given.
struct LINKAGE_COPIAPUC_T : records::Record<LINKAGE_COPIAPUC_T> {
  static constexpr std::string_view kName = "LINKAGE-COPIAPUC";
  records::Text<3> modo;
};
static_assert(records::widthOf<LINKAGE_COPIAPUC_T>() == 3);

struct LINKAGE_ANOPUC_T : records::Record<LINKAGE_ANOPUC_T> {
  static constexpr std::string_view kName = "LINKAGE-ANOPUC";
  records::Digits<4> ano;
};
static_assert(records::widthOf<LINKAGE_ANOPUC_T>() == 4);

struct BALANCEPICK_LINKAGE_ENTRADA_T : records::Record<BALANCEPICK_LINKAGE_ENTRADA_T> {
  static constexpr std::string_view kName = "BALANCEPICK-LINKAGE-ENTRADA";
  records::Text<20> cuenta;
  records::Digits<14> tercero;
  records::Digits<8> fecha;  // cut-off date yyyymmdd
};
static_assert(records::widthOf<BALANCEPICK_LINKAGE_ENTRADA_T>() == 42);

// The control document chosen.
struct BALANCEPICK_LINKAGE_SALIDA_T : records::Record<BALANCEPICK_LINKAGE_SALIDA_T> {
  static constexpr std::string_view kName = "BALANCEPICK-LINKAGE-SALIDA";
  records::Text<1> naturaleza;  // "D" debit, "C" credit
  records::Text<5> tipo;
  records::Text<20> numero;
  records::Num<16, 2> saldo;
  records::Text<5> sucursal;
  records::Text<5> centro;
  records::Text<10> proyecto;
  records::Num<6> dias;  // days overdue, negative when not yet due
};
static_assert(records::widthOf<BALANCEPICK_LINKAGE_SALIDA_T>() == 68);

struct DUESVIEW_LINKAGE_ENTRADA_T : records::Record<DUESVIEW_LINKAGE_ENTRADA_T> {
  static constexpr std::string_view kName = "DUESVIEW-LINKAGE-ENTRADA";
  records::Text<20> cuenta;
  records::Digits<14> tercero;
  records::Digits<8> fecha;  // yyyymmdd
  records::Text<5> modulo;   // "rdc" or "cde"
};
static_assert(records::widthOf<DUESVIEW_LINKAGE_ENTRADA_T>() == 47);

// "S" when the user accepted the instalments; the caller presets "N".
struct DUESVIEW_LINKAGE_SALIDA_T : records::Record<DUESVIEW_LINKAGE_SALIDA_T> {
  static constexpr std::string_view kName = "DUESVIEW-LINKAGE-SALIDA";
  records::Text<1> aceptado;
};
static_assert(records::widthOf<DUESVIEW_LINKAGE_SALIDA_T>() == 1);

// The list typed or pasted in the list dialog of the document-balance finder:
// the text box's 8192 characters, the rest blank once a list was stored.
struct LINKAGE_LISTA_SELB_T : records::Record<LINKAGE_LISTA_SELB_T> {
  static constexpr std::string_view kName = "LINKAGE-LISTA-SELB";
  records::Text<8192> lista;
  records::Text<1808> resto;
};
static_assert(records::widthOf<LINKAGE_LISTA_SELB_T>() == 10000);

// The same dialog's list for the electronic-documents desk.
struct LINKAGE_LISTA_SEL_T : records::Record<LINKAGE_LISTA_SEL_T> {
  static constexpr std::string_view kName = "LINKAGE-LISTA-SEL";
  records::Text<8192> lista;
};
static_assert(records::widthOf<LINKAGE_LISTA_SEL_T>() == 8192);

// The year of the chart the tax-form account picker lists.
struct LK_TRICTA_ENTRADA_T : records::Record<LK_TRICTA_ENTRADA_T> {
  static constexpr std::string_view kName = "LK-TRICTA-ENTRADA";
  records::Digits<4> ano;
};
static_assert(records::widthOf<LK_TRICTA_ENTRADA_T>() == 4);

// The range picked: "desde" blank when nothing was picked; "hasta" with its
// blanks turned into '9'.
struct LK_TRICTA_SALIDA_T : records::Record<LK_TRICTA_SALIDA_T> {
  static constexpr std::string_view kName = "LK-TRICTA-SALIDA";
  records::Text<20> desde;
  records::Text<20> hasta;
};
static_assert(records::widthOf<LK_TRICTA_SALIDA_T>() == 40);

// The DIAN form whose reference lines the line picker lists.
struct LK_TRIREF_ENTRADA_T : records::Record<LK_TRIREF_ENTRADA_T> {
  static constexpr std::string_view kName = "LK-TRIREF-ENTRADA";
  records::Digits<4> ano;
  records::Text<10> formulario;
  records::Text<10> version;
};
static_assert(records::widthOf<LK_TRIREF_ENTRADA_T>() == 24);

// The line picked: "0" and blanks when none was.
struct LK_TRIREF_SALIDA_T : records::Record<LK_TRIREF_SALIDA_T> {
  static constexpr std::string_view kName = "LK-TRIREF-SALIDA";
  records::Text<10> renglon;
  records::Text<200> descripcion;
};
static_assert(records::widthOf<LK_TRIREF_SALIDA_T>() == 210);

inline SEEKFORM_LINKAGE_ENTRADA_T& seekformEntrada() {
  return records::bind<SEEKFORM_LINKAGE_ENTRADA_T>();
}
inline SEEKFORM_LINKAGE_ENTRADA_OD_T& seekformEntradaOd() {
  return records::bind<SEEKFORM_LINKAGE_ENTRADA_OD_T>();
}
inline SEEKFORM_LINKAGE_SALIDA_T& seekformSalida() {
  return records::bind<SEEKFORM_LINKAGE_SALIDA_T>();
}
inline LK_SEEKFORM_SALDO_T& lkSeekformSaldo() { return records::bind<LK_SEEKFORM_SALDO_T>(); }
inline LINKAGE_EVENTOS_T& linkageEventos() { return records::bind<LINKAGE_EVENTOS_T>(); }
inline LINKAGE_BARRAS_T& linkageBarras() { return records::bind<LINKAGE_BARRAS_T>(); }
inline LK_TRICTA_ENTRADA_T& lkTrictaEntrada() { return records::bind<LK_TRICTA_ENTRADA_T>(); }
inline LK_TRICTA_SALIDA_T& lkTrictaSalida() { return records::bind<LK_TRICTA_SALIDA_T>(); }
inline LK_TRIREF_ENTRADA_T& lkTrirefEntrada() { return records::bind<LK_TRIREF_ENTRADA_T>(); }
inline LK_TRIREF_SALIDA_T& lkTrirefSalida() { return records::bind<LK_TRIREF_SALIDA_T>(); }
inline VARIABLES_A_ENVIAR_T& variablesAEnviar() { return records::bind<VARIABLES_A_ENVIAR_T>(); }
inline VARIABLES_EXTERNAS_T& variablesExternas() { return records::bind<VARIABLES_EXTERNAS_T>(); }
inline LINKAGE_PUC_ANO_T& linkagePucAno() { return records::bind<LINKAGE_PUC_ANO_T>(); }
inline LINKAGE_COPIAPUC_T& linkageCopiaPuc() { return records::bind<LINKAGE_COPIAPUC_T>(); }
inline LINKAGE_ANOPUC_T& linkageAnoPuc() { return records::bind<LINKAGE_ANOPUC_T>(); }
inline BALANCEPICK_LINKAGE_ENTRADA_T& balancepickEntrada() {
  return records::bind<BALANCEPICK_LINKAGE_ENTRADA_T>();
}
inline BALANCEPICK_LINKAGE_SALIDA_T& balancepickSalida() {
  return records::bind<BALANCEPICK_LINKAGE_SALIDA_T>();
}
inline DUESVIEW_LINKAGE_ENTRADA_T& duesviewEntrada() {
  return records::bind<DUESVIEW_LINKAGE_ENTRADA_T>();
}
inline DUESVIEW_LINKAGE_SALIDA_T& duesviewSalida() {
  return records::bind<DUESVIEW_LINKAGE_SALIDA_T>();
}
inline LINKAGE_LISTA_SELB_T& linkageListaSelb() { return records::bind<LINKAGE_LISTA_SELB_T>(); }
inline LINKAGE_LISTA_SEL_T& linkageListaSel() { return records::bind<LINKAGE_LISTA_SEL_T>(); }

}  // namespace teskal
