#pragma once
// XSIGNER's work on one electronic record, as the invoice save starts it:
//
//   XSIGNER <jdbc:mysql://host:port[,host:port...]/db> <user> "" <company> <record id> <operation>
//   [<data file>]
//
// The database password comes in TESKAL_DB_PASSWORD, never on the command
// line; the certificate's path and password from the company's fe_config.
// What it leaves on the record goes through the database's routine of the
// records' state (sp_fe_estado, sp_fe_estado_evento; its log lines through
// sp_fe_anotar): XSIGNER writes no table of the records itself.
// Operations:
//   Firmar         (FirmarNom for payroll) fe_xml signed, written as fe_xml_nom
//                  in "teskalxml" with its zip: the steps "firmado" (the
//                  signed XML) and "zip"
//   FirmarAd       the container the program built (fe_contenedor) signed:
//                  the step "contenedor", written and zipped beside it
//   GenerarQr      fe_qr_txt as a GIF at img_nom in "teskalqr"; the step "qr"
//   GenerarKwdPdf  the data file through KWX2PDF to pdf_nom in "teskalpdf";
//                  the step "pdf"
//   EnviarMail     the customer's message with the PDF and the container's
//                  zip, written beside the PDF; a log line "Envio: ...";
//                  the step "correo"; ReenviarMail the same again, a new line
//   VerX VerF VerA the XML, signed XML or container written into "teskalxml/ver",
//   VerP VerQ      or the PDF or QR made before, opened by PROGRAMA-VISOR
//                  (by default xdg-open), not waited for
//   FirmarAppr     (key: a received document's row; then its event, "030" to
//                  "033") the event's ApplicationResponse signed: the event's
//                  step "firmado"
//   lotePdf        (key: the user's 14-digit number; then a folder) the PDFs
//                  of the user's tmp_exportapdf rows copied there by name
// The answer is 0 only when the operation is done; otherwise a log line of
// the record says why (when the database can be reached).
#include <string>
#include <vector>

namespace teskal::xsigner {

int ejecutar(const std::vector<std::string>& argumentos);

}  // namespace teskal::xsigner
