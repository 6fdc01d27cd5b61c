// The comparative trial balance (REPORTE-FIN-BALPRUCOMPARA) and the NIIF
// reports (REPORTE-NIIF-ESFA, -PUCRECL): one call of the report's routine
// with every value bound, each row one record at fixed places, in the order
// the routine returns them.
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/estados/estados.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

// No rows: the message of these three, not the statements'.
Informe informeNiif(const char* plantilla) {
  // sinRegistros is not set here, so the text for an empty report stays as Informe's constructor
  // leaves it; only the title and the icon change.
  Informe informe("OpenRS", plantilla);
  informe.tituloSinRegistros = "TeskalERP - Muestra Informe";
  informe.estiloSinRegistros = forms::mb::kInformation;
  return informe;
}

// The name goes into the shared metodoError before the column is touched, so a read that fails
// leaves its own column named there and not the one before.
const data::Field leer(data::Recordset& rs, const char* nombre) {
  camposInformes().metodoError = nombre;
  return rs[nombre];
}

// A row's code, name and level, the first columns of both reports.
struct CodigoNiif {
  std::string msk;  // 20
  std::string nom;  // 100
  int nivel = 0;
};
CodigoNiif leerCodigo(data::Recordset& rs) {
  CodigoNiif c;
  c.msk = leer(rs, "temp_msk").str(20);
  c.nom = leer(rs, "temp_nom").str(100);
  const std::int64_t n = leer(rs, "temp_niv").int64();
  // Sign dropped and two digits kept: -3 gives 3 and 104 gives 4. The comparative report counts on
  // this, as it prints the level in two places.
  c.nivel = static_cast<int>((n < 0 ? -n : n) % 100);
  return c;
}

// The name after its level less one blanks, in `ancho` characters.
std::string sangrado(const std::string& nombre, int nivel, std::size_t ancho) {
  // Levels 0 and 1 get no blanks; the test also keeps nivel - 1 from going below zero before the
  // cast to an unsigned size. Level 3 puts two blanks before the name, and they count in `ancho`:
  // of 60 characters, 58 are left for the name.
  const std::size_t blancos = nivel > 1 ? static_cast<std::size_t>(nivel - 1) : 0;
  return records::formatMask(std::string(blancos, ' ') + nombre,
                             "x(" + std::to_string(ancho) + ")");
}

// A row's record: "|mayor|" for level 1, else "|regis|", the code, the name
// indented in `ancho`, then each field and its bar.
RegistroInforme registroNiif(const CodigoNiif& c, std::size_t ancho,
                             std::initializer_list<std::string> campos) {
  RegistroInforme r;
  r.agregar(c.nivel == 1 ? "|mayor|" : "|regis|")
      .agregar(c.msk)
      .agregar("|")
      .agregar(sangrado(c.nom, c.nivel, ancho))
      .agregar("|");
  // This c is a field and hides the row's c, which is no longer needed here. The order of the list
  // is the order of the columns in the record.
  for (const std::string& c : campos) r.agregar(c).agregar("|");
  return r;
}

// TxtAno as a number: its whole part without sign, its last four digits.
std::int64_t anoDelPanel(PanelInformes& f) {
  // The fraction goes before the remainder is taken: -2024.7 gives 2024, and 12024 gives 2024 as
  // well. The result lies between 0 and 9999, as cuatroDigitos requires.
  return f.text("TxtAno").value().abs().truncate(0).toInt64() % 10000;
}

// Takes 0 to 9999 only: 7 gives "0007". With a fifth digit the unsigned 4 - s.size() would wrap to
// a huge length and the string constructor would throw.
std::string cuatroDigitos(std::int64_t ano) {
  std::string s = std::to_string(ano);
  return std::string(4 - s.size(), '0') + s;
}

// Year 2024, month 3, day 5 gives "2024/03/05". The year is cut to four digits here, but `dos`
// expects a month and day that are not negative.
std::string fecha(int ano, int mes, int dia) {
  const auto dos = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return cuatroDigitos(ano % 10000) + "/" + dos(mes) + "/" + dos(dia);
}

}  // namespace

bool reporteFinBalpruCompara(PanelInformes& f) {
  const std::string ctaIni = cuentaDelPanel(f, "TxtCtaIni");
  const std::string ctaFin = cuentaDelPanel(f, "TxtCtaFin");
  const forms::DatePicker& p = f.datePicker("DTPicker1");
  const int ano = (p.year() < 0 ? -p.year() : p.year()) % 10000;
  // The cut-off goes both to the routine and to the company record, while the date a year earlier
  // is only printed. Year 0 is followed back by 9999, since -1 would not fit the four digits.
  const std::string corte = fecha(ano, p.month(), p.day());
  // Only text in the company record: 29 February stays so.
  const std::string comparado = fecha(ano == 0 ? 9999 : ano - 1, p.month(), p.day());
  // A list entry is cut or blank-filled to five characters, so a list with no text sends five
  // blanks and not an empty value.
  const auto codigo = [&](const char* lista) {
    return records::formatMask(f.combo(lista).text(), "x(5)");
  };
  const std::string suc = codigo("CboSuc"), cen = codigo("CboCen"), proy = codigo("CboProy");
  return ejecutarInforme(f, informeNiif("CTBBALPRUCOMP"), [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    // The values are bound by position: a change in their order here must go with the same change
    // in the routine's parameters.
    rs.openForwardOnly(
        f.conexion(), "call sp_reporte_niif_balprucomp(?, ?, ?, ?, ?, ?, ?, ?)",
        {linkageEmpresa().codigo.value(), ano, ctaIni, ctaFin, corte, suc, cen, proy});
    // Tested before the first write, so an empty result returns 0 with no company or tax-id record
    // written.
    if (rs.eof()) return 0;
    a.escribir(
        registroEmpresa().agregar("|").agregar(corte).agregar("|").agregar(comparado).agregar("|"));
    escribirNitEmpresa(a);
    std::size_t filas = 0;
    for (; !rs.eof(); common::filaSiguiente(rs), ++filas) {
      const CodigoNiif c = leerCodigo(rs);
      const Decimal sf = leer(rs, "temp_sf").decimal();
      const Decimal sa = leer(rs, "temp_sa").decimal();
      const Decimal va = leer(rs, "temp_va").decimal();
      const std::string gva = leer(rs, "temp_gva").str(3);
      // Level 3 prints as "03". leerCodigo keeps the level under 100, so the field is two
      // characters in every row.
      std::string n = std::to_string(c.nivel);
      if (n.size() < 2) n.insert(0, 1, '0');
      a.escribir(registroNiif(c, 60, {saldoNiif(sf), saldoNiif(sa), saldoNiif(va), gva, n}));
    }
    return filas;
  });
}

bool reporteNiifEsfa(PanelInformes& f) {
  const std::int64_t ano = anoDelPanel(f);
  const std::string ctaIni = cuentaDelPanel(f, "TxtCtaIni");
  const std::string ctaFin = cuentaDelPanel(f, "TxtCtaFin");
  return ejecutarInforme(f, informeNiif("CTBNIIFESFA"), [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), "call sp_reporte_niif_esfa(?, ?, ?, ?)",
                       {linkageEmpresa().codigo.value(), ano, ctaIni, ctaFin});
    if (rs.eof()) return 0;
    a.escribir(registroEmpresa().agregar("|").agregar(cuatroDigitos(ano)).agregar("|"));
    escribirNitEmpresa(a);
    std::size_t filas = 0;
    for (; !rs.eof(); common::filaSiguiente(rs), ++filas) {
      const CodigoNiif c = leerCodigo(rs);
      const Decimal sa = leer(rs, "temp_sa").decimal();
      const Decimal db = leer(rs, "temp_db").decimal();
      const Decimal cr = leer(rs, "temp_cr").decimal();
      const Decimal sf = leer(rs, "temp_sf").decimal();
      // Balances keep their sign through saldoNiif, while sumaNiif prints debits and credits
      // without one. The name gets 120 characters here, against 60 in the comparative report.
      a.escribir(registroNiif(c, 120, {saldoNiif(sa), sumaNiif(db), sumaNiif(cr), saldoNiif(sf)}));
    }
    return filas;
  });
}

bool reporteNiifPucrecl(PanelInformes& f) {
  const std::int64_t ano = anoDelPanel(f);
  return ejecutarInforme(f, informeNiif("CTBNIIFPUCRECL"), [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    // The account plan's value comes first and the company code second, unlike the two other
    // calls, which begin with the company code.
    rs.openForwardOnly(f.conexion(), "call sp_reporte_niif_pucrecl(?, ?, ?)",
                       {datosEmpresaInforme().pcga.value(), linkageEmpresa().codigo.value(), ano});
    if (rs.eof()) return 0;
    a.escribir(registroEmpresa().agregar("|").agregar(cuatroDigitos(ano)).agregar("|"));
    escribirNitEmpresa(a);
    std::size_t filas = 0;
    for (; !rs.eof(); common::filaSiguiente(rs), ++filas) {
      RegistroInforme r;
      r.agregar("|registro|");
      // The first pair is spelled out to give the list its element type; the rest convert to it.
      // The order is both the reading order and the record's, and the numbers are the column sizes
      // passed to str.
      for (const auto& [columna, ancho] : {std::pair{"puc_cod", 20},
                                           {"puc_nom", 100},
                                           {"puc_nat", 3},
                                           {"puc_ma", 3},
                                           {"puc_cod_pcga", 20},
                                           {"puc_nom_pcga", 100}})
        r.agregar(leer(rs, columna).str(static_cast<std::size_t>(ancho))).agregar("|");
      a.escribir(r);
    }
    return filas;
  });
}

}  // namespace teskal::reporting
