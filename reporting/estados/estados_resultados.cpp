// The balance sheet (REPORTE-FIN-BALGEN) and the profit and loss statement
// (REPORTE-FIN-GYP) on the report builder, down to the third level.
#include <algorithm>

#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "platform/records/utf8.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/estados/estados.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

// Rows in the work tables' key order: the class (or section) breaks rest on it.
constexpr const char* kLeerBalgen =
    "SELECT temp_grupo, temp_cod, temp_nom, temp_nat, temp_ma, temp_sumdesc, temp_niv, temp_sf "
    "FROM rep_balgen WHERE corrida = ? AND temp_niv <= 3 ORDER BY temp_grupo, temp_cod";
// The run key keeps this run's rows apart from those of others in the same table. Both forms of
// the profit and loss statement walk this reading, and the section order is what makes one result
// per section possible.
constexpr const char* kLeerGyp =
    "SELECT temp_grupogyp, temp_cod, temp_nom, temp_nat, temp_ma, temp_sumdesc, temp_niv, "
    "temp_sa, temp_db, temp_cr, temp_sf FROM rep_gyp WHERE corrida = ? AND temp_niv <= 3 "
    "ORDER BY temp_grupogyp, temp_cod";

// The working fields' sizes: a class total keeps 14 integer digits.
Decimal totalCatorceDigitos(const Decimal& v) {
  // The sign is taken off first so that it is not counted as a digit, and put back at the end.
  // 123456789012345.67 has its point at place 15, so one digit is erased from the left and
  // 23456789012345.67 remains. The count rests on toString(2) writing a point.
  std::string s = v.abs().toString(2);
  const std::size_t punto = s.find('.');
  if (punto > 14) s.erase(0, punto - 14);
  const Decimal r = Decimal::fromString(s);
  return v.isNegative() ? -r : r;
}

// Borrows the recordset by reference, so it must not outlive it; it reads whatever row the
// recordset stands on, and stays valid as the loop moves on.
struct Leidos {
  data::Recordset& rs;
  // The column's value, its name the step while it is read.
  const data::Field campo(const char* nombre) {
    camposInformes().metodoError = nombre;
    return rs[nombre];
  }
};

// The name up to its last non-blank, then its first 45 characters as they
// stand (a blank at the cut stays).
std::string nombre45(const std::string& nombre) {
  const std::string recortado = common::sinBlancosFinales(nombre);
  // The length is counted in decoded characters, since accented letters take more than one byte. A
  // name of 4 characters uses the mask "x(4)" and gets no fill, one of 60 uses "x(45)", and a
  // blank name returns early so that no "x(0)" is asked for.
  const std::size_t largo = std::min<std::size_t>(records::decodeUtf8(recortado).size(), 45);
  return largo == 0 ? std::string()
                    : records::formatMask(recortado, "x(" + std::to_string(largo) + ")");
}

const char* seccionBalance(int clase) {
  switch (clase) {
    case 1:
      return "activo|";
    case 2:
      return "pasivo|";
    case 3:
      return "patrimonio|";
    // Classes other than 1 to 3 share this mark, and their rows add to no class total in the
    // balance sheet.
    default:
      return "totpaspat|";
  }
}

// The amounts after a record's fields, each closed by "|".
RegistroInforme& campos(RegistroInforme& r, std::initializer_list<std::string> montos) {
  for (const std::string& m : montos) r.agregar(m).agregar("|");
  return r;
}

// The statement with each row's balance only and the classes' general total.
std::size_t escribirGypSoloSaldo(ArchivoInforme& a, data::Recordset& rs, const PeriodoInforme& p) {
  a.escribir(registroEmpresa().agregar("|ACUMULADO A|").agregar(p.final_).agregar("|"));
  Decimal anterior, debito, credito, final_;
  std::size_t filas = 0;
  Leidos l{rs};
  for (; !rs.eof(); common::filaSiguiente(rs), ++filas) {
    // Only the last digit of the group is kept, so the section takes one place in the record's
    // mark.
    const int seccion = static_cast<int>(l.campo("temp_grupogyp").int64() % 10);
    const std::string cod = l.campo("temp_cod").str(20);
    const std::string nom = l.campo("temp_nom").str(100);
    const bool deb = l.campo("temp_nat").str(3) == "Deb";
    const std::int64_t leido = l.campo("temp_niv").int64();
    const int nivel = static_cast<int>((leido < 0 ? -leido : leido) % 100);
    // Read for every row because each prints it; the other three amounts are read only for level
    // 1, where the totals need them.
    const Decimal sf = l.campo("temp_sf").decimal();
    // The classes' figures, balances by the nature.
    if (nivel == 1) {
      // Only classes are added, as the lower levels break down the same money and would count it
      // again. A "Deb" class of 300 and a credit one of 500 leave a balance of -200, while their
      // debits and credits add up without sign.
      anterior += deb ? l.campo("temp_sa").decimal() : -l.campo("temp_sa").decimal();
      debito += l.campo("temp_db").decimal().abs();
      credito += l.campo("temp_cr").decimal().abs();
      final_ += deb ? sf : -sf;
    }
    RegistroInforme r;
    r.agregar("|")
        .agregar(std::to_string(seccion))
        .agregar(nivel == 1 ? "grupo|" : "mayor|")
        .agregar(common::sinBlancosFinales(cod))
        .agregar("|")
        .agregar(std::string(static_cast<std::size_t>(nivel), ' '))
        .agregar(nombre45(nom))
        .agregar("|");
    // Three blank fields as wide as the 23-character amount picture keep the balance in the fourth
    // amount column, where the total record has its own.
    for (int i = 0; i < 3; ++i) r.agregar(std::string(23, ' ')).agregar("|");
    a.escribir(r.agregar(saldoEstado(sf)).agregar("|"));
  }
  RegistroInforme total;
  total.agregar("|totalgen|TOTAL GENERAL DEL INFORME|");
  // The total fills all four amount columns, with the balances signed and the debits and credits
  // not.
  a.escribir(campos(total, {saldoEstado(anterior), sumaEstado(debito), sumaEstado(credito),
                            saldoEstado(final_)}));
  return filas;
}

}  // namespace

bool reporteFinBalgen(PanelInformes& f) {
  const forms::DatePicker& corte = f.datePicker("DTPicker1");
  const auto dos = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  // The remainder keeps the year to four digits at most, so the count of zeros put in front below
  // cannot go under zero: year 24 becomes "0024".
  std::string ano = std::to_string((corte.year() < 0 ? -corte.year() : corte.year()) % 10000);
  ano.insert(0, 4 - ano.size(), '0');
  // Ends in a slash, as in "2024/03/", so that adding "01" gives the first of the month and adding
  // the day gives the cut-off.
  const std::string mes = ano + "/" + dos(corte.month()) + "/";
  const std::string hasta = mes + dos(corte.day());
  // The closing vouchers always count in the balance sheet; the builder's
  // code takes no condition nor range.
  CorridaEstado corrida(f);
  // The builder must fill the work table before it is read below. When the run does not succeed
  // the procedure ends here and no report is started.
  if (!corrida.correr("SP-BALGEN", mes + "01", hasta,
                      records::formatMask(f.text("TxtCtaIni").text(), "x(20)"),
                      records::formatMask(f.text("TxtCtaFin").text(), "x(20)"), ""))
    return false;
  return ejecutarInforme(f, informeEstado("CTBBALGEN"), [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), kLeerBalgen, {corrida.clave()});
    if (rs.eof()) return 0;
    a.escribir(registroEmpresa().agregar("|ACUMULADO A|").agregar(hasta).agregar("|"));
    escribirNitEmpresa(a);
    // Indexed by the class itself, so place 0 stays unused.
    Decimal totales[4];  // classes 1 to 3
    int anterior = 0;
    // Lives outside the loop because a class break may print the amount of the row before it.
    std::string editado;
    std::size_t filas = 0;
    Leidos l{rs};
    for (; !rs.eof(); common::filaSiguiente(rs), ++filas) {
      const int clase = static_cast<int>(l.campo("temp_grupo").int64() % 10);
      // The value is dropped, but the read still moves metodoError on, so the step named there
      // follows the columns in their order. The same holds for the three dropped reads after the
      // name.
      l.campo("temp_cod");
      const std::string nom = l.campo("temp_nom").str(100);
      l.campo("temp_nat");
      l.campo("temp_ma");
      l.campo("temp_sumdesc");
      const int nivel = static_cast<int>(l.campo("temp_niv").int64() % 10);
      const Decimal saldo = l.campo("temp_sf").decimal();
      // The closing record is written when the first row of another class arrives, and its mark is
      // the class and a 4. With a level-1 row of 900 in class 1, the first row of class 2 is
      // preceded by "|14|" and the 900. The class of the last row has no such row after it, and a
      // class 0 is left out by the test on anterior.
      if (clase != anterior && anterior > 0) {
        // A class other than 1 to 3 repeats its last amount.
        if (anterior <= 3) editado = saldoEstado(totales[anterior]);
        a.escribir(RegistroInforme()
                       .agregar("|" + std::to_string(anterior) + "4|")
                       .agregar(editado)
                       .agregar("|"));
      }
      // A class's total is its level-1 row, replaced, never added to: a
      // class the builder gave no such row (equity with only the period's
      // result) totals zero.
      if (nivel == 1 && clase >= 1 && clase <= 3) totales[clase] = totalCatorceDigitos(saldo);
      // Set after the break above, which may still need the previous row's amount.
      editado = saldoEstado(saldo);
      // Built piece by piece: "|" + to_string(...) trips a false -Wrestrict at -O3.
      std::string marca = "|";
      // Class, then level: a second-level row of class 1 is marked "|12|".
      marca += std::to_string(clase);
      marca += std::to_string(nivel);
      a.escribir(RegistroInforme()
                     .agregar(marca)
                     .agregar(seccionBalance(clase))
                     .agregar(nombre45(nom))
                     .agregar("|")
                     .agregar(editado)
                     .agregar("|"));
      anterior = clase;
    }
    return filas;
  });
}

FormaGyp formaGypPuntoDeVenta() {
  FormaGyp forma;
  forma.registroNit = false;
  forma.conCierre = true;
  forma.dimensiones = false;
  forma.delMesDelCorte = true;
  forma.soloSaldo = true;
  return forma;
}

bool reporteFinGyp(PanelInformes& f, const FormaGyp& forma) {
  PeriodoInforme p = leerPeriodo(f);
  if (forma.delMesDelCorte) {
    // The order matters: the period's start, which is the cut-off here, is saved as the end before
    // it is overwritten. "2024/03/15" becomes the end, and its first 8 characters plus "01" give
    // the start "2024/03/01". The shared dates are then set to match the period the builder
    // receives.
    p.final_ = p.inicial;
    p.inicial = p.final_.substr(0, 8) + "01";
    camposInformes().fechaInicial = p.inicial;
    camposInformes().fechaFinal = p.final_;
  }
  // With conCierre set the check box is not read at all. This piece and those of condicionListas
  // each begin with " AND ", so they can be joined in any order or left out.
  std::string condicion = !forma.conCierre && f.check("ChkCierre").value() == 0
                              ? " AND mae_comprobantes.com_ctb_mov <> 'C'"
                              : "";
  if (forma.dimensiones) condicion += condicionListas(f);
  CorridaEstado corrida(f);
  if (!corrida.correr("SP-GYP", p.inicial, p.final_,
                      records::formatMask(f.text("TxtCtaIni").text(), "x(20)"),
                      records::formatMask(f.text("TxtCtaFin").text(), "x(20)"), condicion))
    return false;
  return ejecutarInforme(f, informeEstado("CTBGYP"), [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), kLeerGyp, {corrida.clave()});
    if (rs.eof()) return 0;
    if (forma.soloSaldo) return escribirGypSoloSaldo(a, rs, p);
    a.escribir(
        registroEmpresa().agregar("|").agregar(p.inicial).agregar("|").agregar(p.final_).agregar(
            "|"));
    escribirNitEmpresa(a);
    // Each section's credits less debits of its classes; a section's result
    // carries every section before it, whether it occurred or not.
    Decimal secciones[4];
    // With section results of 1000, -300 and -100 the lines print 1000, 700 and 600. A section
    // with no rows stays at zero in the sum, so the ones after it still carry the earlier results.
    const auto subtotal = [&](int seccion) {
      Decimal acumulado;
      for (int s = 1; s <= seccion && s <= 3; ++s) acumulado += secciones[s];
      static const char* const kUtilidad[] = {"", "UTILIDAD BRUTA", "UTILIDAD OPERACIONAL",
                                              "UTILIDAD NETA"};
      static const char* const kPerdida[] = {"", "PERDIDA BRUTA", "PERDIDA OPERACIONAL",
                                             "PERDIDA NETA"};
      // Keeps the label inside the two tables, as the section may be any digit. From 4 up the sum
      // also stops at the third section, so the net result is printed again. A result of exactly
      // zero takes the "UTILIDAD" label, since only a negative one is a loss.
      const int k = seccion < 1 ? 1 : seccion > 3 ? 3 : seccion;
      a.escribir(RegistroInforme()
                     .agregar("|totalgen||")
                     .agregar(acumulado.isNegative() ? kPerdida[k] : kUtilidad[k], 50)
                     .agregar("|")
                     .agregar(saldoEstado(acumulado))
                     .agregar("|"));
    };
    int anterior = 0;
    std::size_t filas = 0;
    Leidos l{rs};
    for (; !rs.eof(); common::filaSiguiente(rs), ++filas) {
      const int seccion = static_cast<int>(l.campo("temp_grupogyp").int64() % 10);
      const std::string cod = l.campo("temp_cod").str(20);
      const std::string nom = l.campo("temp_nom").str(100);
      const std::string nat = l.campo("temp_nat").str(3);
      l.campo("temp_ma");
      l.campo("temp_sumdesc");
      const std::int64_t nivel = l.campo("temp_niv").int64();
      const Decimal sa = l.campo("temp_sa").decimal();
      const Decimal db = l.campo("temp_db").decimal();
      const Decimal cr = l.campo("temp_cr").decimal();
      const Decimal sf = l.campo("temp_sf").decimal();
      // Comes before this row is written, so a section's result stands under its own rows and
      // above the next section's. On the first row anterior is 0 and nothing is closed.
      if (seccion != anterior && anterior > 0) subtotal(anterior);
      // Only classes count, since levels 2 and 3 detail the same amounts. Any nature other than
      // "Cre" lowers the result: credits of 1000 and debits of 600 in a section leave 400.
      if (nivel == 1 && seccion >= 1 && seccion <= 3) {
        if (nat == "Cre")
          secciones[seccion] += sf;
        else
          secciones[seccion] -= sf;
      }
      RegistroInforme r;
      r.agregar("|")
          .agregar(std::to_string(seccion))
          .agregar(nivel == 1   ? "grupo|"
                   : nivel == 2 ? "mayor|"
                                : "parcial|")
          .agregar(common::sinBlancosFinales(cod))
          .agregar("|")
          .agregar(std::string(static_cast<std::size_t>(nivel < 0 ? -nivel : nivel), ' '))
          .agregar(nombre45(nom))
          .agregar("|");
      // Debits and credits use the signed picture here, so a negative one shows its sign, unlike
      // in the form that prints balances only.
      a.escribir(campos(r, {saldoEstado(sa), saldoEstado(db), saldoEstado(cr), saldoEstado(sf)}));
      anterior = seccion;
    }
    // The last section has no row after it to set off the break in the loop, so its result is
    // written here, before the closing record.
    subtotal(anterior);
    a.escribir(RegistroInforme().agregar("|FINAL||"));
    return filas;
  });
}

}  // namespace teskal::reporting
