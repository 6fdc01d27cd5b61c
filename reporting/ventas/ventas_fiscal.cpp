// The daily fiscal sales report (VENFISCAL): its routine's four parts in
// turn, voucher ranges ("d"), articles by family ("a"), the sales summary
// ("b") and the payment means ("c"). The report shows when the payment means
// have rows. TeskalERP's is the report of the branch chosen, without voucher
// ranges nothing written; TeskalPOS's the one of the workstation's register,
// its company record written only with its ranges.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_fiscal.h"
#include "reporting/formato_informe.h"
#include "reporting/periodo_informe.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {
namespace {

std::string montoLineaFiscal(const Decimal& v) {
  return records::formatMask(v.truncate(2), "---,---,---,--9.99");
}
// The register's columns: no sign, the blanks of the leading zeros up to the
// units (the quantity's to the tens).
std::string valorCaja(const Decimal& v) {
  return records::formatMask(v.abs(), "ZZZ,ZZZ,ZZZ,ZZ9.99");
}
std::string descuentoCaja(const Decimal& v) {
  return records::formatMask(v.abs(), "ZZZ,ZZZ,ZZZ,ZZ9");
}
std::string cantidadCaja(const Decimal& v) {
  return records::formatMask(v.abs(), "ZZZ,ZZZ,ZZ9.99");
}

// What the two trees print differently.
struct Trazo {
  bool deCaja;
  std::string sep;
  std::string (*base)(const Decimal&);  // the exempt and taxed columns
  std::string (*descuento)(const Decimal&);
  std::string (*cantidad)(const Decimal&);
};
Trazo trazoDe(const FormaFiscal& forma) {
  if (forma.deCaja) return {true, "¬", valorCaja, descuentoCaja, cantidadCaja};
  return {false, "|", montoLineaFiscal, montoEnteroFirmado, montoLineaFiscal};
}

// A record: the separator, each field, the separator after each.
RegistroInforme registro(const Trazo& t, std::initializer_list<std::string_view> campos) {
  RegistroInforme r;
  r.agregar(t.sep);
  for (std::string_view c : campos) r.agregar(c).agregar(t.sep);
  return r;
}

struct TotalesFamilia {
  Decimal exento, gravado, descuento;
};

RegistroInforme totalFiscal(const Trazo& t, const std::string& texto, const TotalesFamilia& s,
                            const std::string& tasaIva) {
  return registro(t, {"lintotg", texto, t.base(s.exento), t.base(s.gravado), tasaIva,
                      t.descuento(s.descuento)});
}

// What the report is of: the register (20 characters) or the branch's entry
// (125), and the code its routine receives, lower-cased. No branch chosen is
// told and gives none.
bool ambitoFiscal(PanelInformes& f, const Trazo& t, std::string& ambito, std::string& codigo) {
  if (t.deCaja) {
    ambito = linkageCaja().caja.str();
    codigo = enMinusculas(ambito);
    return true;
  }
  ambito = enAncho(f.combo("CboSuc").text(), 125);
  if (enBlanco(ambito)) {
    forms::msgBox("Debe seleccionar una sucursal para generar el informe",
                  "Teskal - Valida parámetros completos", 16);
    return false;
  }
  // The branch code as the list holds it, trailing blanks kept.
  codigo = enMinusculas(ambito.substr(0, 5));
  return true;
}

// Part "d": the company's record and the voucher ranges, written when the
// query has rows. Without them nothing is written: the branch's report ends
// (false); the register's goes on, its later parts making the data file at
// their first record.
bool escribirRangos(ArchivoInforme& a, LecturaVentas& rs, const Trazo& t,
                    const PeriodoInforme& periodo, const std::string& ambito) {
  if (rs.fin()) return t.deCaja;
  const Decimal nit = rs["nit_emp"].decimal();
  const Decimal dv = rs["dv_emp"].decimal();
  a.escribir(registro(
      t,
      {"EMPRESA", nombreEmpresaInforme(), records::formatMask(nit.abs(), "ZZZ,ZZZ,ZZZ,ZZZ,ZZZ,ZZ9"),
       records::formatMask(dv.abs(), "9"), periodo.inicial, periodo.final_, ambito}));
  if (!t.deCaja) {
    a.escribir(registroNit());
    a.escribir(registro(t, {"sucursal", ambito}));
  }
  for (; !rs.fin(); rs.siguiente())
    a.escribir(registro(t, {"titcom", rs["cab_tip"].str(5) + " " + rs["com_nom"].str(50),
                            records::formatMask(rs["minimo"].decimal().abs(), "9(18)"),
                            records::formatMask(rs["maximo"].decimal().abs(), "9(18)")}));
  return true;
}

// Part "a": the articles by family, each family's total and the general one.
void escribirFamilias(ArchivoInforme& a, LecturaVentas& rs, const Trazo& t) {
  TotalesFamilia familia, general;
  const std::string ninguna = "-" + std::string(19, ' ');
  std::string codigoPrevio = ninguna;
  // Blank, at its 50 characters, until a family heading is written: rows of
  // the family "-" before any heading total under a blank name.
  std::string nombrePrevio(50, ' ');
  std::string tasaIva = tasaFiscal(Decimal());
  bool sinFilas = true;
  for (bool primera = true; !rs.fin(); rs.siguiente(), primera = false) {
    sinFilas = false;
    const std::string fam = rs["art_fam"].str(20);
    const std::string famNombre = rs["fam_nombre"].str(50);
    if (fam != codigoPrevio) {
      if (!primera) a.escribir(totalFiscal(t, "TOTAL FAMILIA " + nombrePrevio, familia, tasaIva));
      a.escribir(registro(t, {"titfam", fam, famNombre}));
      codigoPrevio = fam;
      nombrePrevio = famNombre;
      familia = {};
    }
    const std::string cod = rs["det_cod"].str(20);
    const std::string nombre = rs["art_nombre"].str(50);
    const Decimal cantidad = rs["cantidad"].decimal();
    const Decimal iva = rs["det_poriva"].decimal();
    const Decimal ico = rs["det_porico"].decimal();
    // The register's statement names the net sale `total`, the branch's
    // routine `total_base`.
    Decimal base = rs[t.deCaja ? "total" : "total_base"].decimal();
    Decimal descuento = rs["descuentos"].decimal();
    // The register's working fields hold no sign and two decimals.
    if (t.deCaja) {
      base = base.abs().truncate(2);
      descuento = descuento.abs().truncate(2);
    }
    // A line with only a consumption tax rate is taxed.
    const bool exenta = iva.isZero() && ico.isZero();
    const Decimal exento = exenta ? base : Decimal();
    const Decimal gravado = exenta ? Decimal() : base;
    a.escribir(registro(
        t, {"linart", cod, nombre, t.base(exento), t.base(gravado),
            tasaFiscal(iva.abs() + ico.abs()), t.descuento(descuento), t.cantidad(cantidad)}));
    for (TotalesFamilia* s : {&familia, &general}) {
      s->exento += exento;
      s->gravado += gravado;
      s->descuento += descuento;
    }
    tasaIva = tasaFiscal(iva.abs());
  }
  // Whenever the query had rows, also when every family code was "-".
  if (!sinFilas) {
    a.escribir(totalFiscal(t, "TOTAL FAMILIA " + nombrePrevio, familia, tasaIva));
    const TotalesFamilia redondo{redondeoFiscal(general.exento), redondeoFiscal(general.gravado),
                                 redondeoFiscal(general.descuento)};
    a.escribir(totalFiscal(t, "TOTAL GENERAL", redondo, tasaIva));
  }
}

// Part "b": the sales summary and the income it adds up to.
void escribirResumenFiscal(ArchivoInforme& a, LecturaVentas& rs, const Trazo& t) {
  if (rs.fin()) return;
  a.escribir(registro(t, {"TITMEDP1", "TOTAL GENERAL DE VENTAS"}));
  Decimal ingresos;
  for (; !rs.fin(); rs.siguiente()) {
    const std::int64_t titlin = rs["titlin"].decimal().abs().truncate(0).toInt64() % 10;
    const Decimal porcen = rs["porcen"].decimal();
    const Decimal valor1 = t.deCaja ? rs["valor1"].decimal().truncate(2) : rs["valor1"].decimal();
    const Decimal leido = rs["valor2"].decimal();
    // The register's summary keeps the cents its routine gives; the
    // branch's rounds to units. The discounts come positive (kind 6)
    // from the register's, negative (kind 7) from the branch's.
    const Decimal valor2 = t.deCaja ? leido.truncate(2) : redondeoFiscal(leido);
    if (titlin == 3 || titlin == 7 || (!t.deCaja && (titlin == 8 || titlin == 9)))
      ingresos += valor2;
    if (t.deCaja && titlin == 6) ingresos -= valor2;
    a.escribir(
        registro(t, {"linmedp", enAncho(etiquetaFiscal(titlin, tasaFiscal(porcen), t.deCaja), 50),
                     "---->", montoFiscal(valor1), montoFiscal(valor2)}));
  }
  a.escribir(
      registro(t, {"totmedp", "TOTAL DE INGRESOS POR VENTAS", "", "", montoFiscal(ingresos)}));
}

// Part "c": the payment means and their total; gives how many there are.
std::size_t escribirMediosPago(ArchivoInforme& a, LecturaVentas& rs, const Trazo& t) {
  // sp_rep_fiscal's columns in the register's part.
  static const char* const kColumnasCaja[] = {"tmp_fpago", "tmp_tipo", "tmp_transac", "tmp_valor"};
  static const char* const kColumnas[] = {"fpg_fpago", "fpg_tipo", "transacciones", "valor"};
  const char* const* col = t.deCaja ? kColumnasCaja : kColumnas;
  std::size_t medios = 0;
  if (rs.fin()) return medios;
  a.escribir(registro(t, {"TITMEDP1", "TOTAL MEDIOS DE PAGO"}));
  a.escribir(registro(t, {"TITMEDP2", "Medio de Pago", "Transacciones", "Valor"}));
  Decimal total;
  for (; !rs.fin(); rs.siguiente(), ++medios) {
    // Read in the answer's order: a failure names the first column missing.
    const std::string medio = rs[col[0]].str(10);
    const std::string tipo = rs[col[1]].str(15);
    const Decimal transacciones = rs[col[2]].decimal().truncate(2);
    const Decimal valor = rs[col[3]].decimal().truncate(2);
    total += valor;
    a.escribir(
        registro(t, {"linmedp", medio, tipo, montoFiscal(transacciones), montoFiscal(valor)}));
  }
  a.escribir(registro(t, {"totmedp", "TOTAL MEDIOS DE PAGO", "", "", montoFiscal(total)}));
  return medios;
}

}  // namespace

FormaFiscal formaFiscalPuntoDeVenta() { return FormaFiscal{true}; }

bool reporteVenFiscal(PanelInformes& f, const FormaFiscal& forma) {
  const Trazo t = trazoDe(forma);
  const PeriodoInforme periodo = leerPeriodo(f);
  common::Informe informe = informeTesoreria(t.deCaja ? "" : "OpenRS", "VENFISCAL");
  std::string ambito, codigo;
  if (!ambitoFiscal(f, t, ambito, codigo)) return false;
  const std::string llamada = t.deCaja ? "call sp_reporte_ventas_fiscal_caja(?, ?, ?, ?, ?)"
                                       : "call sp_reporte_ventas_fiscal(?, ?, ?, ?, ?)";
  const auto parte = [&](LecturaVentas& rs, const char* letra) {
    // The register's payment means are the database's own routine, asked
    // with the register and the dates alone.
    if (t.deCaja && std::string_view(letra) == "c")
      return rs.abrir(f.conexion(), "call sp_rep_fiscal(?, ?, ?, ?)",
                      {linkageEmpresa().codigo.value(), codigo, periodo.inicial, periodo.final_});
    rs.abrir(f.conexion(), llamada,
             {linkageEmpresa().codigo.value(), codigo, periodo.inicial, periodo.final_,
              std::string(letra)});
  };
  // The register's report shows the hourglass from its start; the branch's
  // once its branch is read, before the first part is asked. Both leave
  // their file where it is when the payment means find nothing or a step
  // fails.
  informe.reloj =
      t.deCaja ? common::Informe::Reloj::desdeElInicio : common::Informe::Reloj::trasElNombre;
  informe.conservarArchivo = true;
  // Either form hands the report program "KWX " and the path's first 252
  // characters: the register's form, which starts it directly, too.
  informe.largoRuta = 252;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) {
    LecturaVentas rs(t.deCaja);
    parte(rs, "d");
    // Without voucher ranges the branch's report has nothing to show.
    if (!escribirRangos(a, rs, t, periodo, ambito)) return std::size_t{0};
    rs.cerrar();
    parte(rs, "a");
    escribirFamilias(a, rs, t);
    rs.cerrar();
    parte(rs, "b");
    escribirResumenFiscal(a, rs, t);
    rs.cerrar();
    parte(rs, "c");
    const std::size_t medios = escribirMediosPago(a, rs, t);
    rs.cerrar();
    // The payment means decide: none, the no-rows message and no file.
    return medios;
  });
}

}  // namespace teskal::reporting
