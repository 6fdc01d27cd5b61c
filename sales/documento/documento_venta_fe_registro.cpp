// The electronic record of an invoice, inside the save's transaction: a
// failure here leaves no invoice and no record behind.
#include <errmsg.h>

#include <cstdio>

#include "common/comprobante/comprobante_contable.h"
#include "common/fe/proceso.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "sales/documento/documento_venta_fe.h"

namespace teskal::sales::fe {

std::uint64_t numeroNit(const std::string& editado) {
  std::uint64_t n = 0;
  for (char c : editado)
    if (c >= '0' && c <= '9')
      n = (n * 10 + static_cast<std::uint64_t>(c - '0')) % 10000000000000000000ULL;
  return n;
}

std::string nombreBase(std::uint64_t nit, int ano, std::uint32_t cabId, Documento doc,
                       std::uint64_t envio, bool porEnvio) {
  if (doc == Documento::Factura && !porEnvio) return common::fe::nombreBase("fv", nit, ano, cabId);
  const char* prefijo = doc == Documento::Factura       ? "fv"
                        : doc == Documento::NotaCredito ? "nc"
                                                        : "nd";
  char t[40];
  std::snprintf(t, sizeof t, "%s%010llu000%02d%08llu", prefijo,
                static_cast<unsigned long long>(nit % 10000000000ULL), ano % 100,
                static_cast<unsigned long long>(envio % 100000000ULL));
  return t;
}

Registro crearRegistro(data::Connection& conn, std::uint32_t empresa, const std::string& tipo,
                       std::uint64_t nitEmpresa, int ano, std::uint32_t cabId,
                       std::string& contexto, const std::function<void(const char*)>& progreso,
                       Documento doc, std::uint64_t envio, bool registroPrimero, bool porEnvio,
                       std::optional<int> lote, bool soloEsperaFirma) {
  const auto paso = [&](const char* texto) {
    if (progreso) progreso(texto);
  };
  Registro r;
  contexto = "OBTENER TIEMPOS FE";
  {
    data::Recordset rs(conn,
                       "SELECT fe_espera_firma, fe_espera_dian, fe_espera_mail FROM fe_config "
                       "WHERE empresa = ?",
                       {empresa});
    if (!rs.eof()) {
      contexto = "fe_espera_firma";
      r.esperaFirma = rs["fe_espera_firma"].int64();
      // The travel note reads the signing wait alone: its later steps fail
      // under that name.
      if (!soloEsperaFirma) {
        contexto = "fe_espera_dian";
        r.esperaDian = rs["fe_espera_dian"].int64();
        contexto = "fe_espera_mail";
        r.esperaMail = rs["fe_espera_mail"].int64();
      }
    }
  }
  const bool nota = doc != Documento::Factura;
  // Only an invoice is sent in batches; a note is signed and packed alone.
  if (!nota && lote) {
    r.lote = *lote;
  } else if (!nota) {
    data::Recordset rs(conn,
                       "SELECT com_fe_lote FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                       {empresa, tipo});
    r.lote = rs.eof() ? 0 : static_cast<int>(rs["com_fe_lote"].int64());
  }
  paso("Generando CUFE");
  {
    // A note's (and the travel invoice's) failing step stays the one before
    // it while the call runs; its columns are named as they are read.
    const bool nombraColumnas = nota || registroPrimero;
    if (!nombraColumnas) contexto = "cufe";
    const auto codigo = common::fe::calcularCodigo(conn, empresa, ano, cabId, nota,
                                                   nombraColumnas ? &contexto : nullptr);
    // A note (and the travel invoice) without its code fails as moving to
    // the first row of an empty answer does: the database-error report under
    // the name in force before the call.
    if (!codigo && (nota || registroPrimero)) {
      throw data::DbError::client(CR_NO_DATA,
                                  "No hay registro actual: fin del conjunto de registros");
    }
    if (!codigo)
      throw common::ComprobanteRechazado("No se obtuvo el CUFE de la factura (sp_fe_cufe)");
    r.cufe = codigo->codigo;
    r.qr = codigo->qr;
  }

  const std::string base = nombreBase(nitEmpresa, ano, cabId, doc, envio, porEnvio);
  const auto nombres = [&] {
    paso("Creando nombre FE");
    contexto = "hxid_fe";
    r.pdf = base + ".pdf";
    r.img = base + ".gif";
    r.xml = base + ".xml";
    contexto = "nomfe.xml";
  };
  // A note (and the travel invoice) creates its record before its names are
  // worked out; the invoice the other way round.
  const bool primero = nota || registroPrimero;
  if (!primero) nombres();
  paso("Creando registro inicial FE");
  // A note's record starts with its code and QR text alone: its names are
  // stored once its XML is built, its other columns as the table makes them.
  // The travel note's record and its id are written under the QR column's
  // name, the last one read.
  r.id = common::fe::crearRegistro(conn, empresa, ano, cabId, r.cufe, r.qr, nota ? "" : base,
                                   nota && !soloEsperaFirma ? &contexto : nullptr);
  if (primero) nombres();
  return r;
}

}  // namespace teskal::sales::fe
