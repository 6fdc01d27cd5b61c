// The four ledger auxiliaries as definitions for the frame of auxiliares.cpp:
// by account ("Auxiliar General 2"), by project, by third party and by cost
// centre. Positions are those the report program's templates read.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/records/mask.h"
#include "reporting/contabilidad/auxiliares.h"

namespace teskal::reporting {
namespace {

using A = Argumento;
using T = TipoColumna;

// Both starting accounts are 5 letters and digits plus 15 blanks, the 20 characters tmp_cta is
// read at, so a key's starting value has the same length as an account that comes from a row.
const std::string kCuentaZ9 = "Z9Z9Z" + std::string(15, ' ');
const std::string kCuentaZ = "ZZZZZ" + std::string(15, ' ');

// True for an empty text as well as for one of blanks alone, since both leave find_first_not_of
// with nothing to find. Only the space counts as blank.
bool blanco(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

std::string plantilla(const char* nombre) { return nombre; }

// Fields one after another, each cut or blank-filled to its length and closed
// by '|': the layout every record of these templates follows.
RegistroInforme& campos(RegistroInforme& reg,
                        std::initializer_list<std::pair<std::string_view, std::size_t>> lista) {
  // The section name already brings its own closing bar, so a field starts at the sum of the
  // widths before it plus one for each bar. After a 9-character section, a type of 5 fills
  // positions 10 to 14, its bar is at 15 and the next field starts at 16. Changing one width or
  // dropping one field moves everything to its right.
  for (const auto& [valor, largo] : lista) reg.agregar(valor, largo).agregar("|");
  return reg;
}

// The line of the project and cost-centre auxiliaries (209 characters).
RegistroInforme lineaCuentaTercero(const FilaAuxiliar& r, const Mostrados& v,
                                   const std::string& seccion) {
  RegistroInforme reg;
  // The 9 of the section, 191 of fields and 9 bars make the 209 characters. The third party's name
  // and the concept are read at 100 and cut to 35 here. campos returns a reference to the local
  // reg, which the return by value copies before reg goes out of scope.
  return campos(reg.poner(1, seccion, 9), {{r["tmp_tipo"], 5},
                                           {r["tmp_num"], 20},
                                           {r["tmp_fec"], 10},
                                           {r["tmp_nit"], 18},
                                           {r["tmp_nom_nit"], 35},
                                           {r["tmp_concepto"], 35},
                                           {v.debito, 23},
                                           {v.credito, 23},
                                           {v.saldo, 22}});
}

// By account alone: it reads no third parties, has no selector and gives no third record. It is
// the one member with a paso, which keeps the tax base of each account.
MiembroAuxiliar general() {
  MiembroAuxiliar m;
  m.procedimiento = "REPORTE-MOV-AUXGEN2";
  m.almacenado = "sp_reporte_auxgen";
  // The order of the arguments differs between members (the project and cost-centre ones put
  // Cierre before Terceros, the third-party one after it), so a list cannot be carried over from
  // one to another.
  m.argumentos = {A::Empresa,       A::FechaInicial, A::FechaFinal,
                  A::CuentaInicial, A::CuentaFinal,  A::Cierre};
  // The functions below look columns up by these names. tmp_bp, though a Numero, is read from the
  // row's monto map like the amounts, and monto.at throws when a name is not there, so a column
  // renamed here must be renamed in paso too.
  m.columnas = {{"tmp_cta", T::Texto, 20},       {"tmp_nom_cta", T::Texto, 100},
                {"tmp_nat", T::Texto, 3},        {"tmp_bp", T::Numero, 0},
                {"tmp_suc", T::Texto, 5},        {"tmp_cen", T::Texto, 5},
                {"tmp_proy", T::Texto, 5},       {"tmp_tipo", T::Texto, 5},
                {"tmp_num", T::Texto, 20},       {"tmp_fec", T::Texto, 10},
                {"tmp_nit", T::Numero18, 0},     {"tmp_nom_nit", T::Texto, 100},
                {"tmp_concepto", T::Texto, 100}, {"tmp_base", T::Monto, 0},
                {"tmp_por", T::Monto, 0},        {"tmp_deb", T::Monto, 0},
                {"tmp_cre", T::Monto, 0},        {"tmp_sal", T::Monto, 0},
                {"tmp_adic1", T::Texto, 20},     {"tmp_adic2", T::Texto, 20}};
  m.clave = {{"tmp_cta", kCuentaZ9}};
  m.plantilla = [](const PanelAuxiliar&) { return plantilla("CTBAUXGEN2"); };
  m.titulo = [](const FilaAuxiliar& r, const PanelAuxiliar&) -> std::optional<RegistroInforme> {
    RegistroInforme reg;
    return campos(reg.poner(1, "|titcta|"), {{r["tmp_cta"], 20}, {r["tmp_nom_cta"], 100}});
  };
  // The base of the lines that move the account in its own nature. The
  // line's base and the total are unsigned fields of 14 digits and 2
  // decimals: a base is added without its sign, and digits above the 14th
  // are dropped.
  m.paso = [](const FilaAuxiliar& r, Decimal& base, Mostrados& v) {
    // Drops the sign and the decimals past the second, then cuts on the left until 14 integer
    // digits remain. For example -123456789012345.678 becomes 123456789012345.67, whose point is
    // at index 15, so one digit goes and 23456789012345.67 is left. The cut counts from the point,
    // which toString(2) must therefore write.
    const auto catorce = [](const Decimal& d) {
      std::string t = d.abs().truncate(2).toString(2);
      const std::size_t punto = t.find('.');
      if (punto > 14) t.erase(0, punto - 14);
      return Decimal::fromString(t);
    };
    // The account carries a base only when tmp_bp is exactly 1. Otherwise nothing is added and the
    // closing row shows blanks in place of a zero.
    const bool lleva = r.monto.at("tmp_bp") == Decimal(1);
    const std::string nat = r["tmp_nat"];
    // A "Deb" account takes the base of rows with a debit above zero, a "Cre" account that of rows
    // with a credit above zero. With a debit of 100 and a base of 500, a "Deb" account adds 500; a
    // row that only credits it adds nothing. The sum goes through catorce again because it can
    // outgrow the field: 99999999999999.99 plus 0.01 leaves 0.00.
    if (lleva && ((nat == "Deb" && r.monto.at("tmp_deb") > Decimal()) ||
                  (nat == "Cre" && r.monto.at("tmp_cre") > Decimal())))
      base = catorce(base + catorce(r.monto.at("tmp_base")));
    // Only the closing row sets the shown total; on the others v.propio stays as the frame gave
    // it. The mask and the blanks are both 22 characters, the width linea gives the field.
    if (r.esSaldoFinal())
      v.propio = lleva ? records::formatMask(base, "ZZZ,ZZZ,ZZZ,ZZZ,ZZ9.99") : std::string(22, ' ');
  };
  m.linea = [](const FilaAuxiliar& r, const Mostrados& v, const std::string& seccion,
               const PanelAuxiliar&) -> std::optional<RegistroInforme> {
    RegistroInforme reg;
    // A line of 273 characters: 9 of section, 248 of fields and 16 bars. tmp_proy goes in twice,
    // as the 8th and the 13th field, and both must stay, since taking one out would shift the
    // fields after it.
    return campos(reg.poner(1, seccion, 9), {{r["tmp_tipo"], 5},
                                             {r["tmp_num"], 20},
                                             {r["tmp_fec"], 10},
                                             {r["tmp_nit"], 18},
                                             {r["tmp_nom_nit"], 20},
                                             {r["tmp_suc"], 5},
                                             {r["tmp_cen"], 5},
                                             {r["tmp_proy"], 5},
                                             {r["tmp_concepto"], 25},
                                             {v.debito, 23},
                                             {v.credito, 23},
                                             {v.saldo, 22},
                                             {r["tmp_proy"], 5},
                                             {r["tmp_adic1"], 20},
                                             {r["tmp_adic2"], 20},
                                             {v.propio, 22}});
  };
  return m;
}

// By account within project. The export box changes three things that have to agree: the template,
// the title and the layout of the line.
MiembroAuxiliar proyecto() {
  MiembroAuxiliar m;
  m.procedimiento = "REPORTE-MOV-AUXPROY";
  m.almacenado = "sp_reporte_auxproy";
  m.argumentos = {A::Empresa,     A::FechaInicial, A::FechaFinal, A::CuentaInicial,
                  A::CuentaFinal, A::Proyecto,     A::Cierre,     A::Terceros};
  m.columnas = {{"tmp_cta", T::Texto, 20},        {"tmp_nom_cta", T::Texto, 100},
                {"tmp_proy", T::Texto, 5},        {"tmp_nom_proy", T::Texto, 100},
                {"tmp_nit_proy", T::Numero18, 0}, {"tmp_nitnom_proy", T::Texto, 100},
                {"tmp_tipo", T::Texto, 5},        {"tmp_num", T::Texto, 20},
                {"tmp_fec", T::Texto, 10},        {"tmp_nit", T::Numero18, 0},
                {"tmp_nom_nit", T::Texto, 100},   {"tmp_concepto", T::Texto, 100},
                {"tmp_deb", T::Monto, 0},         {"tmp_cre", T::Monto, 0},
                {"tmp_sal", T::Monto, 0}};
  // Each starting value has its column's width, 20 for the account and 5 for the project. A change
  // in either column opens a new group.
  m.clave = {{"tmp_cta", kCuentaZ}, {"tmp_proy", "ZZZZZ"}};
  m.leeTerceros = true;
  m.selector = "CboProy";
  m.plantilla = [](const PanelAuxiliar& p) {
    return plantilla(p.exportable ? "CTBAUXPROYEX" : "CTBAUXPROY");
  };
  m.seleccion = [](const PanelAuxiliar& p) -> std::optional<RegistroInforme> {
    // The chosen text goes in at the length it is held with, so the closing bar has no fixed
    // position, unlike the cost-centre record.
    if (blanco(p.seleccion)) return RegistroInforme().agregar("|proyecto|** Todos **|");
    return RegistroInforme().agregar("|proyecto|").agregar(p.seleccion).agregar("|");
  };
  m.titulo = [](const FilaAuxiliar& r, const PanelAuxiliar& p) -> std::optional<RegistroInforme> {
    // The export has no group headings; its lines repeat the account and the project instead.
    if (p.exportable) return std::nullopt;
    RegistroInforme reg;
    return campos(reg.poner(1, "|titcta|"), {{r["tmp_cta"], 20},
                                             {r["tmp_nom_cta"], 100},
                                             {r["tmp_proy"], 5},
                                             {r["tmp_nom_proy"], 100}});
  };
  m.linea = [](const FilaAuxiliar& r, const Mostrados& v, const std::string& seccion,
               const PanelAuxiliar& p) -> std::optional<RegistroInforme> {
    if (!p.exportable) return lineaCuentaTercero(r, v, seccion);
    // The export lists movements only: the opening and closing balance rows give no record.
    if (r.esSaldoAnterior() || r.esSaldoFinal()) return std::nullopt;
    RegistroInforme reg;
    // The section is fixed and the seccion received is not used, as balance rows have already
    // left. Each line stands alone at 578 characters: 9 of section, 554 of fields and 15 bars.
    return campos(reg.poner(1, "|detalle|"), {{r["tmp_cta"], 20},
                                              {r["tmp_nom_cta"], 60},
                                              {r["tmp_proy"], 5},
                                              {r["tmp_nom_proy"], 30},
                                              {r["tmp_nit_proy"], 18},
                                              {r["tmp_nitnom_proy"], 100},
                                              {r["tmp_tipo"], 5},
                                              {r["tmp_num"], 20},
                                              {r["tmp_fec"], 10},
                                              {r["tmp_nit"], 18},
                                              {r["tmp_nom_nit"], 100},
                                              {r["tmp_concepto"], 100},
                                              {v.debito, 23},
                                              {v.credito, 23},
                                              {v.saldo, 22}});
  };
  return m;
}

// By account and third party. The third party's number and name go in the title, so the lines
// leave them out.
MiembroAuxiliar tercero() {
  MiembroAuxiliar m;
  m.procedimiento = "REPORTE-MOV-AUXTER";
  m.almacenado = "sp_reporte_auxter";
  m.argumentos = {A::Empresa,     A::FechaInicial, A::FechaFinal, A::CuentaInicial,
                  A::CuentaFinal, A::Terceros,     A::Cierre};
  m.columnas = {
      {"tmp_cta", T::Texto, 20},      {"tmp_nom_cta", T::Texto, 100},  {"tmp_suc", T::Texto, 5},
      {"tmp_cen", T::Texto, 5},       {"tmp_proy", T::Texto, 5},       {"tmp_tipo", T::Texto, 5},
      {"tmp_num", T::Texto, 20},      {"tmp_fec", T::Texto, 10},       {"tmp_nit", T::Numero18, 0},
      {"tmp_nom_nit", T::Texto, 100}, {"tmp_concepto", T::Texto, 100}, {"tmp_deb", T::Monto, 0},
      {"tmp_cre", T::Monto, 0},       {"tmp_sal", T::Monto, 0},        {"tmp_adic1", T::Texto, 20},
      {"tmp_adic2", T::Texto, 20}};
  m.clave = {{"tmp_cta", kCuentaZ9}, {"tmp_nit", ""}};
  m.terceroDe16 = true;
  m.leeTerceros = true;
  m.plantilla = [](const PanelAuxiliar&) { return plantilla("CTBAUXTER"); };
  m.seleccion = [](const PanelAuxiliar& p) -> std::optional<RegistroInforme> {
    if (blanco(p.txtTer)) return RegistroInforme().agregar("|Terceros|** Todos **|");
    // Works on a copy: the record shows at most the first 200 of the typed characters, without
    // trailing blanks, and p.txtTer keeps the whole text.
    std::string texto = p.txtTer.substr(0, 200);
    while (!texto.empty() && texto.back() == ' ') texto.pop_back();
    return RegistroInforme().agregar("|Terceros|").agregar(texto).agregar("|");
  };
  m.titulo = [](const FilaAuxiliar& r, const PanelAuxiliar&) -> std::optional<RegistroInforme> {
    RegistroInforme reg;
    return campos(
        reg.poner(1, "|titter|"),
        {{r["tmp_cta"], 20}, {r["tmp_nom_cta"], 100}, {r["tmp_nit"], 18}, {r["tmp_nom_nit"], 100}});
  };
  m.linea = [](const FilaAuxiliar& r, const Mostrados& v, const std::string& seccion,
               const PanelAuxiliar&) -> std::optional<RegistroInforme> {
    RegistroInforme reg;
    // 214 characters: 9 of section, 193 of fields and 12 bars.
    return campos(reg.poner(1, seccion, 9), {{r["tmp_tipo"], 5},
                                             {r["tmp_num"], 20},
                                             {r["tmp_fec"], 10},
                                             {r["tmp_suc"], 5},
                                             {r["tmp_cen"], 5},
                                             {r["tmp_concepto"], 35},
                                             {v.debito, 23},
                                             {v.credito, 23},
                                             {v.saldo, 22},
                                             {r["tmp_proy"], 5},
                                             {r["tmp_adic1"], 20},
                                             {r["tmp_adic2"], 20}});
  };
  return m;
}

// The project auxiliary's plain form with the cost centre in the project's place: same title
// widths and same line, but no export variant.
MiembroAuxiliar centro() {
  MiembroAuxiliar m;
  m.procedimiento = "REPORTE-MOV-AUXCEN";
  m.almacenado = "sp_reporte_auxcen";
  m.argumentos = {A::Empresa,     A::FechaInicial, A::FechaFinal, A::CuentaInicial,
                  A::CuentaFinal, A::CentroCosto,  A::Cierre,     A::Terceros};
  m.columnas = {{"tmp_cta", T::Texto, 20},      {"tmp_nom_cta", T::Texto, 100},
                {"tmp_cen", T::Texto, 5},       {"tmp_nom_cen", T::Texto, 100},
                {"tmp_tipo", T::Texto, 5},      {"tmp_num", T::Texto, 20},
                {"tmp_fec", T::Texto, 10},      {"tmp_nit", T::Numero18, 0},
                {"tmp_nom_nit", T::Texto, 100}, {"tmp_concepto", T::Texto, 100},
                {"tmp_deb", T::Monto, 0},       {"tmp_cre", T::Monto, 0},
                {"tmp_sal", T::Monto, 0}};
  m.clave = {{"tmp_cta", kCuentaZ}, {"tmp_cen", "ZZZZZ"}};
  m.leeTerceros = true;
  m.selector = "CboCen";
  m.plantilla = [](const PanelAuxiliar&) { return plantilla("CTBAUXCEN"); };
  m.seleccion = [](const PanelAuxiliar& p) -> std::optional<RegistroInforme> {
    if (blanco(p.seleccion)) return RegistroInforme().agregar("|centro|** Todos **|");
    // "|centro|" takes positions 1 to 8, so the text starts at 9, fills 125 characters to 133 and
    // the bar falls at 134 whatever was chosen.
    return RegistroInforme().poner(1, "|centro|").poner(9, p.seleccion, 125).agregar("|");
  };
  m.titulo = [](const FilaAuxiliar& r, const PanelAuxiliar&) -> std::optional<RegistroInforme> {
    RegistroInforme reg;
    return campos(
        reg.poner(1, "|titcta|"),
        {{r["tmp_cta"], 20}, {r["tmp_nom_cta"], 100}, {r["tmp_cen"], 5}, {r["tmp_nom_cen"], 100}});
  };
  m.linea = [](const FilaAuxiliar& r, const Mostrados& v, const std::string& seccion,
               const PanelAuxiliar&) -> std::optional<RegistroInforme> {
    return lineaCuentaTercero(r, v, seccion);
  };
  return m;
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference can be held. The
// functions inside capture nothing: running values such as the base arrive as arguments, and one
// run leaves nothing behind for the next.
const std::vector<MiembroAuxiliar>& miembrosAuxiliares() {
  static const std::vector<MiembroAuxiliar> miembros = {general(), proyecto(), tercero(), centro()};
  return miembros;
}

}  // namespace teskal::reporting
