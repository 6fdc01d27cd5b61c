#include "erp/cierres/frmcierreinv.h"

#include <string>
#include <vector>

#include "common/comprobante/tablas_anio.h"
#include "common/documento/documento_inventario.h"
#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "erp/cierres/ano_herramienta.h"
#include "erp/cierres/cierre_herramientas.h"
#include "erp/erp_forms.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/records/decimal.h"

namespace teskal::erp {

using namespace forms;

namespace {

constexpr const char* kComentario = "SALDO INICIAL GENERADO";
constexpr const char* kMarca = "cierr";

// The balance of every stock-controlled product in every warehouse at the
// cut-off, as the stock readings count it: documents 'Activo', 'Retorno' or
// 'Factura' of a type that moves stock, but for an invoice's lines of goods a
// delivery note took out (the note's whole issue counts while it is in force,
// its taken quantity being stored with the line's sign); the cost each line's
// total less its discount. Balances of no units are not carried.
constexpr const char* kSaldos =
    "SELECT d.det_bod, d.det_cod, SUM(d.det_cantidad) AS saldo, "
    "SUM(d.det_total - d.det_desc_val) AS costot, "
    "p.art_lote, p.art_serie "
    "FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id "
    "JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip "
    "JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod "
    "WHERE c.empresa = ? AND p.art_controlex = 1 AND c.cab_fec <= ? "
    "AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1) "
    "AND d.det_bod BETWEEN 1 AND 9999 AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') "
    "AND d.det_de_remision = 0 "
    "GROUP BY d.det_bod, d.det_cod, p.art_lote, p.art_serie HAVING saldo <> 0 "
    "ORDER BY d.det_bod, d.det_cod";

// Value over quantity cut to two decimals, without sign. The quotient the
// division gives is rounded at its sixth decimal, which may carry it across a
// cent (6.80 over 2.0059 is 3.38999...): the cut is of the exact one.
Decimal costoUnitario(const Decimal& total, const Decimal& cantidad) {
  const Decimal valor = total.abs(), unidades = cantidad.abs();
  Decimal c = valor.div(unidades, 6).truncate(2);
  if (c.mul(unidades, 6) > valor) c -= Decimal::fromScaled(1, 2);
  return c;
}

}  // namespace

FRMCIERREINV::FRMCIERREINV() : Form("FRMCIERREINV") {
  setLibrary(kLibrary);
  setCaption("Generación Cierre Anual Inventarios");
  setIcon("ICOCTB");
  dibujarCierre(*this);
  on(Event::Opened, &FRMCIERREINV::abrir);
  on(Event::Closed, &FRMCIERREINV::cerrar);
  on("CMD-ACEPTAR", Event::Click, &FRMCIERREINV::aceptar);
}

void FRMCIERREINV::abrir() { common::abrirConexion(*this, conexion_); }

void FRMCIERREINV::cerrar() { conexion_.close(); }

// The question first; then the box read as a number: 2023.7 and -2023 close
// 2023 (a year the year tables cannot have is refused by the database's
// message).
void FRMCIERREINV::aceptar() {
  if (msgBox("Desea generar el cierre de inventarios para el año dado ?", kTituloValidaProceso,
             mb::kYesNo | mb::kQuestion) != mb::kYes)
    return;
  const int ano = anoDigitado(text("TXT-ANO").text());
  setMousePointer(pointer::kHourglass);
  const bool hecho = PROCESAR_CIERRE_INVENTARIOS(ano);
  setMousePointer(pointer::kDefault);
  if (hecho)
    msgBox("El proceso de cierre de Inventarios se ha ejecutado con éxito", kTituloCierre,
           mb::kInformation);
  close();
}

bool FRMCIERREINV::PROCESAR_CIERRE_INVENTARIOS(int ano) {
  const std::uint32_t empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const int siguiente = (ano + 1) % 10000;  // 9999 gives 0000
  // The step a failure names: making the tables, the queries and the
  // removal of an earlier run name none of their own.
  std::string paso;
  try {
    crearTablasSiguiente(conexion_, "sp_crea_tablas_inv", siguiente);
    std::string tipo;
    {
      data::Recordset rs(conexion_,
                         "SELECT com_cod FROM mae_comprobantes WHERE empresa = ? "
                         "AND com_inv_saldo = 1 LIMIT 1",
                         {empresa});
      if (!rs.eof()) {
        paso = "com_cod";
        tipo = rs["com_cod"].str();
      }
    }
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      std::vector<std::uint32_t> anteriores;
      {
        data::Recordset rs(conexion_,
                           data::substituteYear("SELECT cab_id FROM movinv_cab_YYYY "
                                                "WHERE empresa = ? AND cab_aprobo = ? "
                                                "ORDER BY cab_id FOR UPDATE",
                                                siguiente),
                           {empresa, kMarca});
        for (; !rs.eof(); rs.moveNext())
          anteriores.push_back(static_cast<std::uint32_t>(rs["cab_id"].int64()));
      }
      for (const std::uint32_t id : anteriores) {
        common::DocumentoInventario anterior;
        anterior.empresa = empresa;
        anterior.anio = siguiente;
        anterior.id = id;
        anterior.usuario = usuario;
        common::eliminarDocumento(tx, anterior, paso);
      }
      // No opening type keeps the removal: the new year is left with no opening.
      if (tipo.empty()) return;

      common::Documento doc;
      doc.empresa = empresa;
      doc.usuario = usuario;
      doc.tipo = tipo;
      doc.numerar = true;
      doc.numeroEnBlanco = true;  // a counter of 0: a blank number
      doc.fecha = siguiente * 10000 + 101;
      doc.comenta = kComentario;
      doc.aprobo = kMarca;
      doc.pasos.numero = "SACAR-PROXIMO-COMPRO";
      doc.pasos.cabeza = "CREAR-CABECERA-SALDO";
      doc.pasos.lineas = "CREAR DETALLE SALDOS";
      {
        data::Recordset rs(conexion_, data::substituteYear(kSaldos, ano),
                           {empresa, std::to_string(ano) + "-12-31"});
        // Each column named while it is read.
        const auto leer = [&](const char* columna) {
          paso = columna;
          return rs[columna];
        };
        for (; !rs.eof(); rs.moveNext()) {
          common::LineaDocumento l;
          l.bod = static_cast<int>(leer("det_bod").int64());
          l.cod = leer("det_cod").str();
          l.cantidad = leer("saldo").decimal();
          l.total = leer("costot").decimal();
          // A balance of no units keeps its value as the line's total; its
          // unit cost is none, never another line's.
          if (!l.cantidad.isZero()) l.cosuni = costoUnitario(l.total, l.cantidad);
          l.comenta = kComentario;
          l.lot = leer("art_lote").boolean() ? 1 : 0;
          l.ser = leer("art_serie").boolean() ? 1 : 0;
          doc.lineas.push_back(std::move(l));
        }
      }
      if (doc.lineas.empty()) return;
      const auto g = common::grabarDocumento(tx, doc, paso);
      for (std::size_t i = 0; i < doc.lineas.size(); ++i) {
        const auto& l = doc.lineas[i];
        if (l.lot) {
          paso = "CREAR DETALLE LOT";
          conexion_.execute("CALL sp_kernel_lotes_iniciales(?, ?, ?, ?, ?, ?)",
                            {ano, g.cabId, g.lineas[i], l.cod, l.bod, empresa});
        }
        if (l.ser) {
          paso = "S: " + l.cod.substr(0, 17);
          conexion_.execute("CALL sp_kernel_series_iniciales(?, ?, ?, ?, ?, ?)",
                            {ano, g.cabId, g.lineas[i], l.cod, l.bod, empresa});
        }
      }
    });
    if (tipo.empty()) {
      msgBox(kSinComprobanteSaldos, kTituloCierre, mb::kCritical);
      return false;
    }
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloCierre, mb::kCritical);
    return false;
  } catch (const data::DbError& e) {
    // A year without its tables ends the closing with nothing shown.
    if (!common::faltaTabla(e)) common::reportDbError(paso, e);
    return false;
  }
  return true;
}

}  // namespace teskal::erp
