#pragma once
// CLSIMPDOC: writes the report data file of a stored document, for the
// report program to show with the document's template. A failure of the
// database, or a document that is not there, is thrown as data::DbError for
// the caller's database error report.
#include <string>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/objects/object.h"
#include "platform/records/records.h"

namespace teskal::printkit {

class CLSIMPDOC : public objects::Object {
 public:
  CLSIMPDOC();

  // The accounting voucher of `empresa` whose header id is `id`, in the
  // movement tables of the year of `fecha` (year, month, day), for its type's
  // accounting template (com_plantilla, COMCTB when blank).
  void IMPMOVCTB(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                 const records::Text<5>& tipo, const records::Text<18>& numero,
                 const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                 const records::Digits<11>& id, records::Text<256>& kwd);
  // The treasury vouchers, the same arguments, each with its type's print
  // template (com_plantillaf): cash receipts (and bank deposits; COMCTB when
  // blank), payables (COMTESCXP), disbursements (COMTESCE); a disbursement's
  // `kwd` of "H" and blanks on entry asks for its cheque, on the cheque format
  // of its first paying account that has one (puc_formato). Each carries its
  // payee, the "pag" lines' amount in figures and words and the lines it
  // settles ("det"); the receipt its payment forms, the payable voucher its
  // type's resolution, the disbursement its bank data.
  void IMPMOVRDC(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                 const records::Text<5>& tipo, const records::Text<18>& numero,
                 const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                 const records::Digits<11>& id, records::Text<256>& kwd);
  void IMPMOVCXP(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                 const records::Text<5>& tipo, const records::Text<18>& numero,
                 const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                 const records::Digits<11>& id, records::Text<256>& kwd);
  void IMPMOVCDE(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                 const records::Text<5>& tipo, const records::Text<18>& numero,
                 const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                 const records::Digits<11>& id, records::Text<256>& kwd);
  // An accounting voucher laid out as a bill to its third party (the type's
  // com_plantillaf): the party's address and regime, the last payable line's
  // account, document and due date, the total of the "pag" lines in figures
  // and words, and the "det" lines it bills. `numero` and `logo` are not used.
  void IMPMOVFACPH(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                   const records::Text<5>& tipo, const records::Text<18>& numero,
                   const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                   const records::Digits<11>& id, records::Text<256>& kwd);
  // A stored purchase of header id `id`, for its type's template: the
  // supplier, the lines with their serials and lots, and the totals of its
  // own accounting voucher by line type with the payable in words. `numero`
  // and `logo` are not used.
  void IMPINVCOMPRA(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                    const records::Text<5>& tipo, const records::Text<18>& numero,
                    const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                    const records::Digits<11>& id, records::Text<256>& kwd);

  // The physical-count sheet of the count header `id`, its lines warehouse
  // by warehouse: `opcion` 1 broken down by family, group and subgroup
  // (template INVFISICO1), 2 with the system balance (INVFISICO2), 3 plain
  // (INVFISICO1). The path comes back in `kwd` once the file is whole.
  void IMPFISICO(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                 const records::Digits<11>& id, const records::Digits<1>& opcion,
                 records::Text<256>& kwd);

  // Any other stored inventory voucher (issues, receipts, transfers,
  // returned delivery notes) of header id `id`, for its type's template: the
  // counterpart its type names, the lines with their serials and lots, the
  // totals of its own accounting entry when it has one. `numero` and `logo`
  // are not used.
  void IMPINVOTRO(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                  const records::Text<5>& tipo, const records::Text<18>& numero,
                  const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                  const records::Digits<11>& id, records::Text<256>& kwd);

  // The production documents, found by type and number (its blanks left
  // out) in the year of `fecha`: a production order (each product with the
  // branch, who asks and the customer order, and the components it consumes;
  // the type's com_plantillaf, COMINVODP when blank) and a production
  // delivery (its products with their lots, weight and oven data, then the
  // materials of its raw-material exit voucher; the type's com_comimp,
  // COMINVEDP when blank), which prints the logo.
  void IMPPRODODP(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                  const records::Text<5>& tipo, const records::Text<18>& numero,
                  const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                  const records::Digits<11>& id, records::Text<256>& kwd);
  void IMPPRODEDP(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                  const records::Text<5>& tipo, const records::Text<18>& numero,
                  const records::Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                  const records::Digits<11>& id, records::Text<256>& kwd);

  // Every print writes its data file whole and only then puts its path in
  // `kwd` (blank on entry and after a failure, which is thrown as
  // data::DbError); a document that is not there gives the short file
  // (template, logo, company, footer).
  // The sales documents. Each writes its data file whole and only then puts
  // its path in `kwd` (blank on entry and after a failure, which is thrown as
  // data::DbError). By name, the failure comes as objects::ObjectError with
  // its description.
  // A stored invoice of id `id`; `modo` "lumb " prints it for the
  // rental-contract customer; `numero` is not used (the id finds it).
  void IMPVENFAC(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                 const records::Text<5>& modo, const records::Text<5>& tipo,
                 const records::Text<18>& numero, const records::Digits<8>& fecha,
                 const records::Text<512>& logo, const records::Digits<11>& id,
                 records::Text<256>& kwd);
  // A quotation, order or delivery note: by `id`, or with id zero by `tipo`
  // and `numero` (its blanks left out).
  void IMPVENCOT(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                 const records::Text<5>& tipo, const records::Text<18>& numero,
                 const records::Digits<8>& fecha, const records::Text<512>& logo,
                 const records::Digits<11>& id, records::Text<256>& kwd);
  // The point-of-sale ticket of the sale `tipo` `numero`.
  void IMPVENPOS(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                 const records::Text<5>& tipo, const records::Text<18>& numero,
                 const records::Digits<8>& fecha, records::Text<256>& kwd);

 private:
  // The sales methods by name.
  void registrarVentas();
  // The count sheet by name.
  void registrarConteo();
};

}  // namespace teskal::printkit
