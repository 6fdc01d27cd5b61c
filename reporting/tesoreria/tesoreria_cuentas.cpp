// The cash and bank account reports: the cash control and the bank book
// summary as named figures (".KWE"), the detailed cash control and the
// detailed bank book as lines with their running balance.
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/panel_informes.h"
#include "reporting/tesoreria/tesoreria.h"

namespace teskal::reporting {
namespace {

// A figure: its name in characters 1 to 12 with its blanks, "=" in 13, the
// printed amount in 14 to 35.
RegistroInforme figura(const std::string& nombre, const Decimal& valor) {
  RegistroInforme r;
  r.poner(1, nombre, 12).poner(13, "=").poner(14, montoImpreso(valor));
  return r;
}

// The figures a routine answers, as records, in its order.
std::size_t escribirFiguras(ArchivoInforme& a, data::Recordset& rs, const char* nombre,
                            const char* valor) {
  // A reference to the shared metodoError field. Each column name is stored there just before its
  // read, so if a read fails the field still names the step that was under way.
  auto& metodo = camposInformes().metodoError;
  std::size_t filas = 0;
  while (!rs.eof()) {
    metodo = nombre;
    // Read at 12, the same width figura gives the name, so the "=" stays in character 13 whatever
    // the routine answers.
    const std::string n = rs[nombre].str(12);
    metodo = valor;
    const Decimal v = rs[valor].decimal();
    a.escribir(figura(n, v));
    ++filas;
    metodo = "MoveNext";
    common::filaSiguiente(rs);
  }
  return filas;
}

// The lines of sp_reporte_librobanco with their running balance, then the
// final balance.
std::size_t escribirLibro(ArchivoInforme& a, data::Recordset& rs) {
  auto& metodo = camposInformes().metodoError;
  auto columna = [&](const char* nombre, std::size_t largo) {
    metodo = nombre;
    return rs[nombre].str(largo);
  };
  // The balance starts at zero and grows by tmp_valor alone, so an opening balance counts only
  // when the routine sends it as a row of its own.
  Decimal saldo;
  std::size_t filas = 0;
  while (!rs.eof()) {
    const std::string tipo = columna("tmp_tipo", 5);
    const std::string num = columna("tmp_num", 20);
    const std::string fec = columna("tmp_fec", 10);
    const std::string concepto = columna("tmp_concepto", 60);
    // The bank's type, number and date are joined into a single field with no bar between them, at
    // most 5, 20 and 10 characters.
    const std::string banco =
        columna("tmp_tbco", 5) + columna("tmp_nbco", 20) + columna("tmp_fbco", 10);
    metodo = "tmp_valor";
    const Decimal valor = rs["tmp_valor"].decimal();
    // Cut to its 14 lowest integer digits at each step, so a printed balance is exactly what the
    // next row adds to. Rows of 1000 and -300 print balances of 1000 and 700, and the closing
    // record repeats 700.
    saldo = catorceDigitos(saldo + valor);
    a.escribir(RegistroInforme()
                   .agregar("|detalle|")
                   .agregar(tipo)
                   .agregar("|")
                   .agregar(num)
                   .agregar("|")
                   .agregar(fec)
                   .agregar("|")
                   .agregar(concepto)
                   .agregar("|")
                   .agregar(banco)
                   .agregar("|")
                   .agregar(montoImpreso(valor))
                   .agregar("|")
                   .agregar(montoImpreso(saldo))
                   .agregar("|"));
    ++filas;
    // Set before the move, so that a failed fetch is not put down to tmp_valor, the last column
    // read.
    metodo = "MoveNext";
    common::filaSiguiente(rs);
  }
  a.escribir(RegistroInforme().agregar("|saldofin|").agregar(montoImpreso(saldo)).agregar("|"));
  // Counts the detail rows alone; the saldofin record is not among them.
  return filas;
}

// What sets the cash book apart from the bank book; the query, the line layout and the running
// balance are common to both.
struct LibroCuenta {
  const char* plantilla;
  const char* rotulo;  // "REPORTE CUENTA DE CAJA " with its blank
  // Rules two things together: whether the panel's branch filters the rows, and whether the
  // heading carries the branch as an extra last field.
  bool conSucursal;
};

bool reporteLibro(PanelInformes& f, const LibroCuenta& libro) {
  // The panel is read here, ahead of the run. The body below captures these locals by reference,
  // so it has to finish before this function returns.
  const PeriodoInforme periodo = leerPeriodo(f);
  const CuentaPanel cuenta = cuentaDelPanel(f.combo("CboTipoCom").selectedCode());
  // The routine takes five arguments in either case. A book without a branch sends these five
  // blanks as its branch code.
  SucursalInforme sucursal{std::string(5, ' '), std::string(125, ' ')};
  if (libro.conSucursal) sucursal = sucursalDelUsuario(f.combo("CboSuc").text());
  return ejecutarInforme(
      f, corridaTesoreria("Open RS", libro.plantilla), [&](ArchivoInforme& a) -> std::size_t {
        data::Recordset rs;
        rs.openForwardOnly(f.conexion(), "call sp_reporte_librobanco(?, ?, ?, ?, ?)",
                           {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_,
                            enMinusculas(cuenta.significativo), enMinusculas(sucursal.codigo)});
        // Leaves before the first record is written, so an empty period produces no heading and
        // counts zero lines.
        if (rs.eof()) return 0;
        RegistroInforme cabeza;
        cabeza.agregar("|empresa|")
            .agregar(nombreEmpresaInforme())
            .agregar("|")
            .agregar(periodo.inicial)
            .agregar("|")
            .agregar(periodo.final_)
            .agregar("|")
            .agregar(libro.rotulo)
            .agregar(cuenta.significativo)
            .agregar(cuenta.nombre)
            .agregar("|");
        if (libro.conSucursal) cabeza.agregar(sucursal.texto).agregar("|");
        a.escribir(cabeza);
        a.escribir(registroNit());
        return escribirLibro(a, rs);
      });
}

}  // namespace

// Each heading value goes out as a record of its own, "@name=value", and the routine's rows follow
// as fixed-position figures. There is no running balance here.
bool reporteTesCaja(PanelInformes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const CuentaPanel cuenta = cuentaDelPanel(f.combo("CboTipoCom").selectedCode());
  // Any user, any branch: the list's choice as it stands.
  const std::string sucursal = enAncho(f.combo("CboSuc").text(), 125);
  return ejecutarInforme(
      f, corridaTesoreria("OpenRS", "TESCAJARS"), [&](ArchivoInforme& a) -> std::size_t {
        data::Recordset rs;
        // The branch code is the first five characters of the list's text; the rest of the 125 is
        // there for the heading. With nothing chosen, five blanks are sent.
        rs.openForwardOnly(
            f.conexion(), "call sp_reporte_tescajacierre(?, ?, ?, ?, ?)",
            {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_,
             enMinusculas(cuenta.significativo), enMinusculas(sucursal.substr(0, 5))});
        if (rs.eof()) return 0;
        a.escribir(RegistroInforme().agregar("@emp=").agregar(nombreEmpresaInforme()));
        a.escribir(RegistroInforme().agregar("@fecini=").agregar(periodo.inicial));
        a.escribir(RegistroInforme().agregar("@fecfin=").agregar(periodo.final_));
        a.escribir(RegistroInforme()
                       .agregar("@ctacaja=REPORTE CUENTA DE CAJA ")
                       .agregar(cuenta.significativo)
                       .agregar(" ")
                       .agregar(cuenta.nombre));
        a.escribir(enBlanco(sucursal) ? RegistroInforme().agregar("@sucursal=TODAS LAS SUCURSALES")
                                      : RegistroInforme().agregar("@sucursal=").agregar(sucursal));
        // The two routines name their columns differently, concepto and valor here, tmp_tipo and
        // tmp_valor in the bank summary, so the names are passed in.
        return escribirFiguras(a, rs, "concepto", "valor");
      });
}

bool reporteTesCajaDet(PanelInformes& f) {
  return reporteLibro(f, {"TESCAJDET", "REPORTE CUENTA DE CAJA ", true});
}

bool reporteTesBancoDet(PanelInformes& f) {
  return reporteLibro(f, {"TESBANDET", "REPORTE CUENTA DE BANCO ", false});
}

bool reporteTesBancoRes(PanelInformes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const CuentaPanel cuenta = cuentaDelPanel(f.combo("CboTipoCom").selectedCode());
  return ejecutarInforme(
      f, corridaTesoreria("Open RS", "TESBANRESUM"), [&](ArchivoInforme& a) -> std::size_t {
        data::Recordset rs;
        // Four arguments, not five: the bank summary is not narrowed by branch, and accordingly
        // its heading has no "@sucursal=" record.
        rs.openForwardOnly(f.conexion(), "call sp_reporte_resumbanco(?, ?, ?, ?)",
                           {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_,
                            enMinusculas(cuenta.significativo)});
        if (rs.eof()) return 0;
        a.escribir(RegistroInforme().agregar("@emp=").agregar(nombreEmpresaInforme()));
        a.escribir(RegistroInforme().agregar("@fecini=").agregar(periodo.inicial));
        a.escribir(RegistroInforme().agregar("@fecfin=").agregar(periodo.final_));
        a.escribir(RegistroInforme()
                       .agregar("@ctabanco=REPORTE CUENTA DE BANCO ")
                       .agregar(cuenta.significativo)
                       .agregar(" ")
                       .agregar(cuenta.nombre));
        return escribirFiguras(a, rs, "tmp_tipo", "tmp_valor");
      });
}

}  // namespace teskal::reporting
