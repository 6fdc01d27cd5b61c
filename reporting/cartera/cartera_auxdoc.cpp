// The auxiliary by control document: the movements of the receivable or
// payable accounts of a period by account and third party and, within them,
// by control document, with a total per document and per third party.
#include <cstdint>
#include <optional>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "reporting/cartera/cartera.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

// Calls sp_reporte_tesauxdoc once with bound values and turns its rows, in one forward pass, into
// the "|"-separated records of a data file. One row is held while the next is read, so the end of
// a document or group is known in time to write its total. Breaks are found by comparing
// neighbouring rows, so the rows of a document, and of an account and third party, must arrive
// together. The entry point also leaves the call's text in lkTextoCadena() and shares metodoError
// with the run.
struct FilaAuxDoc {
  std::string cuenta;        // 20
  std::string nombreCuenta;  // 100
  std::int64_t tercero = 0;
  std::string nombreTercero;  // 100
  std::string tipoDoc;        // 5
  std::string numeroDoc;      // 20
  std::string tipo;           // 5
  std::string numero;         // 20
  std::string fecha;          // 10
  std::string concepto;       // 100
  Decimal valor;
};

// Copies the row the recordset stands on into strings of its own, so the values outlive the move
// to the next row. The recordset must not be at its end.
FilaAuxDoc leerFila(data::Recordset& rs) {
  const ColumnasInforme c{rs};
  FilaAuxDoc r;
  r.cuenta = c.texto("tmp_cod_cta", 20);
  r.nombreCuenta = c.texto("tmp_nom_cta", 100);
  r.tercero = c.numero("tmp_nit_cli");
  r.nombreTercero = c.texto("tmp_nom_cli", 100);
  r.tipoDoc = c.texto("tmp_tip_doc", 5);
  r.numeroDoc = c.texto("tmp_num_doc", 20);
  r.tipo = c.texto("tmp_mov_tip", 5);
  r.numero = c.texto("tmp_mov_num", 20);
  r.fecha = c.fecha("tmp_mov_fec");
  r.concepto = c.texto("tmp_mov_con", 100);
  r.valor = c.monto("tmp_mov_val");
  return r;
}

// 18 zero-filled digits, as the group record carries the id.
std::string idDieciocho(std::int64_t id) {
  // The sign is dropped: 45 and -45 both give 000000000000000045. An id of 18 digits or more gets
  // no padding, and the size test keeps the unsigned subtraction from wrapping.
  std::string s = std::to_string(id < 0 ? -id : id);
  return std::string(s.size() < 18 ? 18 - s.size() : 0, '0') + s;
}

// The call as it would read with its values quoted, kept in LK-TEXTO-CADENA
// as typed; what goes to the server binds them.
std::string llamadaComoTexto(const std::string& empresa, const std::vector<std::string>& v) {
  // Quotes and backslashes get a backslash before them: O'Neil becomes 'O\'Neil'.
  auto citado = [](const std::string& s) {
    std::string r = "'";
    for (char c : s) {
      if (c == '\'' || c == '\\') r += '\\';
      r += c;
    }
    return r + "'";
  };
  // The first two texts, the dates, are quoted bare; those from index 2 on go inside rtrim, as in
  // the statement sent. The vector must hold at least two.
  std::string t =
      "CALL sp_reporte_tesauxdoc(" + empresa + ", " + citado(v[0]) + ", " + citado(v[1]);
  for (std::size_t i = 2; i < v.size(); ++i) t += ", rtrim(" + citado(v[i]) + ")";
  return t + ")";
}

}  // namespace

bool reporteTesAuxiliarDoc(PanelInformes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string ctaIni = enAncho(f.text("TxtCtaIni").text(), 20);
  const std::string ctaFin = enAncho(f.text("TxtCtaFin").text(), 20);
  const std::string numero = enAncho(f.text("TxtNumIni").text(), 20);
  const std::string condicion =
      condicionTerceros(f.text("TxtTer").text(), EntradasNoNumericas::Omitir).texto;
  const std::string tipo = camposInformes().tipoCartera.str();
  // The dates, then the five texts the routine trims.
  const std::vector<std::string> textos = {periodo.inicial, periodo.final_, ctaIni, ctaFin,
                                           condicion,       tipo,           numero};
  // Built before the lower-casing below, so this text keeps the case of the values while the
  // server receives them in lower case.
  lkTextoCadena().texto = llamadaComoTexto(linkageEmpresa().codigo.str(), textos);
  std::vector<data::Value> enviados = {linkageEmpresa().codigo.value()};
  for (const std::string& t : textos) enviados.emplace_back(enMinusculas(t));
  // Any type other than "cxc" gets the payables' title.
  const std::string titulo =
      enAncho(camposInformes().tipoCartera.trimmed() == "cxc" ? "AUXILIAR DE CUENTAS POR COBRAR"
                                                              : "AUXILIAR DE CUENTAS POR PAGAR",
              200);
  auto& metodo = camposInformes().metodoError;
  // A failed run leaves its data file, closed, with what it wrote.
  common::Informe informe = informeTesoreria("OpenRS", "TESAUXDOC");
  informe.dejaArchivoSiFalla = true;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    data::Recordset rs;
    // Eight placeholders: the company, then the seven texts in their order. Reordering the texts
    // means changing this call and the quoted text with it.
    rs.openForwardOnly(f.conexion(),
                       "call sp_reporte_tesauxdoc(?, ?, ?, rtrim(?), rtrim(?), rtrim(?), "
                       "rtrim(?), rtrim(?))",
                       enviados);
    rs.setDateOrder(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
    // Leaves before the company record, so a period without movements writes no record and counts
    // 0.
    if (rs.eof()) return 0;
    const auto& otros = linkageOtrosEmpresa();
    a.escribir(registroEmpresa(
        {otros.nit.str() + "-" + otros.dv.str(), periodo.inicial, periodo.final_, titulo}));
    // The group in progress (account and third party) and its document.
    std::string cuenta(20, ' ');
    std::int64_t tercero = 0;
    std::string nombreTercero;
    // Empty while no document is open, which makes the next row write a document heading.
    std::optional<std::pair<std::string, std::string>> documento;
    Decimal saldoDoc, saldoTer;
    std::size_t filas = 0;
    std::optional<FilaAuxDoc> fila = leerFila(rs);
    while (fila) {
      ++filas;
      if (fila->cuenta != cuenta || fila->tercero != tercero) {
        a.escribir(RegistroInforme()
                       .agregar("|cuentater|")
                       .agregar(fila->cuenta)
                       .agregar("|")
                       .agregar(fila->nombreCuenta)
                       .agregar("|")
                       .agregar(idDieciocho(fila->tercero))
                       .agregar("|")
                       .agregar(fila->nombreTercero)
                       .agregar("|"));
        cuenta = fila->cuenta;
        tercero = fila->tercero;
        nombreTercero = fila->nombreTercero;
        // The same document may go on under another account or third party; closing it here gives
        // it a heading and total of its own there.
        documento.reset();
        saldoTer = Decimal();
      }
      if (!documento || documento->first != fila->tipoDoc || documento->second != fila->numeroDoc) {
        a.escribir(RegistroInforme()
                       .agregar("|documento|")
                       .agregar(fila->tipoDoc)
                       .agregar("|")
                       .agregar(fila->numeroDoc)
                       .agregar("|"));
        documento = {fila->tipoDoc, fila->numeroDoc};
        saldoDoc = Decimal();
      }
      a.escribir(RegistroInforme()
                     .agregar("|detalle|")
                     .agregar(fila->tipo)
                     .agregar("|")
                     .agregar(fila->numero)
                     .agregar("|")
                     .agregar(fila->fecha)
                     .agregar("|")
                     .agregar(fila->concepto)
                     .agregar("|")
                     .agregar(montoCartera(fila->valor))
                     .agregar("|"));
      // Rows of 1000 and -400 on one document and 50 on the next, all of one third party, give
      // document totals of 600 and 50 and a third party total of 650.
      saldoDoc += fila->valor;
      saldoTer += fila->valor;
      // Set before the move, so a failure while advancing finds this value in metodoError.
      metodo = "NoveNext";
      common::filaSiguiente(rs);
      std::optional<FilaAuxDoc> siguiente;
      if (!rs.eof()) siguiente = leerFila(rs);
      // The test for no next row comes first, here and in the condition below, so an empty one is
      // never dereferenced. The last row thus closes both its document and its group.
      const bool otroGrupo =
          !siguiente || siguiente->cuenta != cuenta || siguiente->tercero != tercero;
      if (otroGrupo || siguiente->tipoDoc != documento->first ||
          siguiente->numeroDoc != documento->second) {
        // The document's total goes out before the third party's, since a change of group ends the
        // document too, even when the next row repeats its type and number.
        a.escribir(RegistroInforme()
                       .agregar("|totdocumento|")
                       .agregar(documento->first)
                       .agregar("|")
                       .agregar(documento->second)
                       .agregar("|")
                       .agregar(montoCartera(saldoDoc))
                       .agregar("|"));
        documento.reset();
      }
      if (otroGrupo) {
        a.escribir(RegistroInforme()
                       .agregar("|totter|")
                       .agregar(nombreTercero)
                       .agregar("|")
                       .agregar(montoCartera(saldoTer))
                       .agregar("|"));
        saldoTer = Decimal();
      }
      // After the last row this is empty and ends the loop.
      fila = std::move(siguiente);
    }
    // The number of detail records written; headings and totals are not counted.
    return filas;
  });
}

}  // namespace teskal::reporting
