#pragma once
// The electronic document's one pipeline, run by every electronic sales save
// (invoice, credit and debit note, contract invoice) after its commit and by
// the electronic-documents desk: the code (CUFE, a note's CUDE) and the XML,
// a step of an outside program on the record, and the authority's answer
// judged by one rule, so that the document the desk calls accepted is the
// one the sale calls accepted:
//
//   accepted  its status code begins "00" (whatever IsValid says), or it is
//             refused as processed before (rule 90 alone) for this very
//             document (its key the record's code) whose record holds the
//             acceptance: a resend after a lost answer;
//   rejected  otherwise, IsValid "false";
//   to retry  anything else: no answer, a blank or unknown IsValid. The
//             document stays pending and can be sent or evaluated again.
//
// An answer that is no acceptance never clears what an earlier one marked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fe/clases.h"
#include "common/fe/programas.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"

namespace teskal::common::fe {

// The electronic record of a stored document as its save wrote it.
struct Registro {
  std::uint32_t id = 0;  // movinv_cab_fe.id
  std::string cufe, qr;
  std::string xml, pdf, img;  // file names, no folder
  // Waits of fe_config in milliseconds; 0 when the company has none.
  long long esperaFirma = 0, esperaDian = 0, esperaMail = 0;
  int lote = 0;  // com_fe_lote: not 0 sends in lots, not at save time
};

// The base of a document's file names (XML, PDF, image): `prefijo` ("fv",
// "nc", "nd"), the last 10 digits of the company's tax id, "000", the year's
// last two digits and the header id in 8 hexadecimal digits, so no two
// documents of a company share their files.
std::string nombreBase(const char* prefijo, std::uint64_t nit, int ano, std::uint32_t cabId);

// The electronic record of a stored sales document (its header `cabId` of
// `ano`), written by sp_fe_registro (the one writer of records) on the
// caller's connection inside its transaction: its
// code and QR text (blank when built later), the file names of `base`
// (nombreBase) with ".gif", ".pdf", ".xml" and its answer columns blank; a
// blank `base` writes the code and QR text alone, the caller storing the
// names later (sp_fe_codigo_archivos). Answers the record's id; `contexto`,
// when given, names "Ultimo_Reg" while it is read.
std::uint32_t crearRegistro(data::Connection& conn, std::uint64_t empresa, int ano,
                            std::uint64_t cabId, const std::string& codigo, const std::string& qr,
                            const std::string& base, std::string* contexto = nullptr);

// The document's code and QR text by sp_fe_cufe (a note's CUDE by
// sp_fe_cude, with the software PIN of common/fe/pin.h), cut to their
// columns; nothing when the call answers no row. `contexto`, when given,
// names each column ("cufe" or "cude", then "codqr") just before it is read.
struct Codigo {
  std::string codigo, qr;
};
std::optional<Codigo> calcularCodigo(data::Connection& conn, std::uint64_t empresa, int ano,
                                     std::uint64_t cabId, bool nota,
                                     std::string* contexto = nullptr);

// The XML by GENXML (`clase` 'F', 'C', 'D'; 'N', 'M' the payroll header
// `cabId`'s documents for its employee `cliente` or all (0), 'J' that
// employee's adjustment), then the record read (`feId`; for payroll each
// employee's newest record): "" when it holds its XML, else why not.
std::string generarXml(data::Connection& conn, std::uint64_t empresa, char clase, int ano,
                       std::uint64_t cabId, std::uint64_t cliente, std::uint64_t feId);

// A stored record made ready to be built again (the desk's "Generar XML"):
// its progress flags cleared and, for a kind whose code the pipeline
// computes (an invoice's CUFE, a note's CUDE), that code and its QR text
// written again, in one transaction; the other kinds' codes are their
// builders'. A database failure throws, as does a code call without answer
// (std::runtime_error).
void reiniciar(data::Connection& conn, const Clase& clase, std::uint64_t empresa, int ano,
               std::uint64_t cabId, std::uint64_t feId,
               const std::function<void(const char*)>& progreso);

// The accepted record's attached document (its container), built by the
// database before XSIGNER signs it.
void generarContenedor(data::Connection& conn, std::uint64_t feId);

// The event `codigo` ("030  ", "03101", ...) of the company on its received
// document `recibido`, built on the session's connection by the event's
// builder, under the connected user; a database failure throws.
void generarEvento(data::Connection& conn, std::uint64_t empresa, std::uint64_t recibido,
                   const std::string& codigo);

// One run of an outside program on the record `feId` of `empresa`, with the
// session's connection: arguments 1 to 6, then `extra`.
Corrida correrPaso(Programa programa, std::uint64_t empresa, std::uint64_t feId,
                   const std::string& operacion, const std::vector<std::string>& extra,
                   long long esperaMs);
// The same with a key of its own in place of the record's: a query on no
// record ("00000000001"), a user's batch.
Corrida correrPaso(Programa programa, std::uint64_t empresa, const std::string& clave,
                   const std::string& operacion, const std::vector<std::string>& extra,
                   long long esperaMs);

// The authority's latest answer as sp_fe_soapresponse gives it, each text
// cut to its width.
struct Respuesta {
  std::string valido, codigo, descripcion, mensaje, clave, regla;
  std::string acuse;     // fe_app_response: the acceptance's application response
  std::string consulta;  // fe_dian_resp_consulta: the state query's answer
};

enum class Estado { Aceptado, Rechazado, Reintentar };

struct Evaluacion {
  std::optional<Respuesta> respuesta;  // none stored yet
  Estado estado = Estado::Reintentar;
};

// The rule above, for an answer about a record whose code is `codigo`.
Estado juzgar(const std::optional<Respuesta>& r, const std::string& codigo);

// The record's stored answer (`sp_fe_soapresponse`), none when it has none;
// a database failure throws.
std::optional<Respuesta> respuestaGuardada(data::Connection& conn, std::uint64_t feId);
// The record's stored answer and its judgement; a database failure throws.
Evaluacion evaluar(data::Connection& conn, std::uint64_t feId);
// The stored answer to the event `evento` ("030") of the received document
// `recibido`, judged by the same rule; a database failure throws.
Evaluacion evaluarEvento(data::Connection& conn, std::uint64_t recibido, const std::string& evento);

// An accepted document's record: signed, packed and accepted, final.
void marcarAceptado(data::Connection& conn, std::uint64_t feId);

// The answer's lines for the user: "Respuesta DIAN : ...", "Código : ...",
// "Descripción : ...", "Mensaje : ..." and, with `conRegla`, the rules.
std::string textoRespuesta(const Respuesta& r, bool conRegla);
// The invoice's answer message: each value at its field's width (10, 10,
// 512, 1024 and, with `conRegla`, the rules' 256), trailing blanks included,
// unless it holds a "|": then what comes before it.
std::string textoRespuestaAncho(const Respuesta& r, bool conRegla = false);
// `t` blank-filled to `ancho` characters, up to its first "|" when it has one.
std::string anchoHastaBarra(std::string_view t, std::size_t ancho);

// Up to the first "|", trailing blanks dropped.
std::string hastaBarra(std::string t);

// The newest row of tmp_fe_log (0 when none): a mailing's outcome is looked
// for after it.
long long ultimoRegistro(data::Connection& conn);
// The latest "Envio:" row of the record after `desde` (0: of any run); ""
// when none.
std::string ultimoEnvio(data::Connection& conn, std::uint64_t feId, long long desde = 0);

// A stored sales document's hand-off after its save's commit.
struct Entrega {
  std::string documento;  // "La factura FV 12", "La nota NC 125": the messages' subject
  char clase = 'F';       // GENXML's kind: 'F' invoice, 'C' credit note, 'D' debit note
  std::uint32_t empresa = 0;
  int ano = 0;
  std::uint32_t cabId = 0;
  std::uint64_t cliente = 0;
  Registro registro;
  std::function<void(const char*)> progreso;
  // The print data file written again once the document is accepted (it then
  // holds the authority's date): its path, blank when it could not be.
  std::function<std::string()> reimprimir;
  bool pendiente = false;  // a step could not be done, and the user was told
  // The travel invoice's chain: each outside run is started and not waited
  // for, and the steps wait on its done column of the record instead, up to
  // the run's wait; a run still going then is left to finish. Signing is
  // given up when it leaves no ZIP in "teskalxml" (only the ZIP tells): the
  // user is told and entregar answers false (nothing printed). No container,
  // no batch; a failed read or write is the save's (fallaDeDatos).
  bool esperaEnRegistro = false;
  // A travel agency's note is only signed and packed here: done when
  // XSIGNER "Firmar" left its ZIP (the record then marked fe_zip_ok);
  // otherwise the user is told as for a missing ZIP and entregar answers
  // false. Sending and mail are the electronic-invoicing desk's.
  bool soloFirma = false;
  // Without an XML the document is left pending before signing; the travel
  // invoice goes on, and its signing, leaving no ZIP, tells it.
  bool pendienteSinXml = true;
  // The form's data-exchange control that starts the outside runs, not
  // waited for (none: the runner itself). With soloFirma, XSIGNER's ZIP is
  // then looked for fe_espera_firma times, one check after the other with no
  // pause, the first found ending the checks (none: XSIGNER waited for
  // fe_espera_firma milliseconds, its ZIP looked for once).
  const forms::DataExchange* cmdde = nullptr;
  // soloFirma's database failures (the names, the QR flag, the ZIP's mark)
  // are thrown to the caller, with the step's name in force here.
  std::string metodo;
  // The answer and the mailing outcome shown at their fields' full widths
  // (the invoice's and the travel invoice's). The invoice's course besides,
  // with fallaDeDatos: a failed read of either (an answer without a row
  // included) told through fallaDeDatos with the column about to be read
  // (blank before the first read: the form's name set last), which answers
  // whether the steps go on; the mailing outcome is the record's latest
  // mailing row, whenever written; a missing answer then leaves the
  // document as it is and the steps go on.
  bool respuestaAncha = false;
  std::function<bool(const std::string& metodo, const data::DbError& e)> fallaDeDatos;
  // The travel invoice's XML and names: GENXML tells its own database
  // failures and the steps go on; a failed write of the names is told
  // through fallaDeDatos under "nomfe.xml", and when that ends the steps the
  // document is left pending.
  bool nombresConReporte = false;
  // With fallaDeDatos, the travel invoice's reading of the answer: the five
  // columns of its answer, each naming itself as it is read, a failure that
  // goes on followed by the next read (none of a row that is not there), an
  // answer without a row told under the name in force, and only a validity
  // of exactly "false" ends the steps.
  bool soloValidez = false;
  Estado estado = Estado::Reintentar;  // the authority's answer, once judged
};

// The XML and the record's file names; without an XML the document is left
// pending (told once) and entregar does nothing.
void preparar(data::Connection& conn, Entrega& e);

// Signing, sending, container, the authority's answer, QR, PDF and mail, once
// the print data file `archivo` is written (renamed to the file written again
// on acceptance). Only a signing that failed or an answer that never came
// leaves the document pending (told once); every other run goes on to the
// next step whatever it answered. A voucher type that sends by batch only
// signs and draws the QR here. False when the authority rejected it (or,
// with esperaEnRegistro, no ZIP was left, or a failure ended the save).
bool entregar(data::Connection& conn, Entrega& e, std::string& archivo);

}  // namespace teskal::common::fe
