#pragma once
// XSIGNER's work on one electronic record, as the invoice save starts it:
//
//   XSIGNER <jdbc:mysql://host:port[,host:port...]/db> <user> "" <company> <record id> <operation>
//   [<data file>]
//
// The database password comes in TESKAL_DB_PASSWORD, never on the command
// line; the certificate's path and password from the company's fe_config.
// Operations:
//   Firmar         (FirmarNom for payroll) fe_xml signed into fe_xml_firmado, written as fe_xml_nom
//   in
//                  "teskalxml" with its zip; fe_firma_ok, fe_zip_ok
//   FirmarAd       the signed AttachedDocument (invoice and the authority's
//                  answer) into fe_contenedor, written and zipped beside it
//   GenerarQr      fe_qr_txt as a GIF at img_nom in "teskalqr"; fe_qr_ok
//   GenerarKwdPdf  the data file through KWX2PDF to pdf_nom in "teskalpdf";
//                  fe_pdf_ok
//   EnviarMail     the customer's message with the PDF and the container's
//                  zip, written beside the PDF; a tmp_fe_log row "Envio: ...";
//                  fe_mail_ok; ReenviarMail the same again, a new "Envio:" row
//   VerX VerF VerA the XML, signed XML or container written into "teskalxml/ver",
//   VerP VerQ      or the PDF or QR made before, opened by PROGRAMA-VISOR
//                  (by default xdg-open), not waited for
//   FirmarAppr     (key: a received document's row; then its event, "030" to
//                  "033") the event's ApplicationResponse signed into
//                  movinv_cab_fe_prv_eve.eve_xml_firmado
//   lotePdf        (key: the user's 14-digit number; then a folder) the PDFs
//                  of the user's tmp_exportapdf rows copied there by name
// The answer is 0 only when the operation is done; otherwise a tmp_fe_log
// row of the record says why (when the database can be reached).
#include <string>
#include <vector>

namespace teskal::xsigner {

int ejecutar(const std::vector<std::string>& argumentos);

}  // namespace teskal::xsigner
