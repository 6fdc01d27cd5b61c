#pragma once
// The module words a voucher carries as its origin (movctb_cab.mov_origen):
// the document that posted it is found again by this word and its header id
// (mov_origen_id), so each kind of document posts under its own word and its
// void and delete name the same one. Stored data carries these words: they
// never change.
namespace teskal::common::origen {

inline constexpr const char* kContabilidad = "conta";    // captured by hand in the ledger
inline constexpr const char* kSaldos = "saldo";          // opening balances
inline constexpr const char* kCierre = "cierr";          // the year-end closing
inline constexpr const char* kVentas = "ven";            // invoices
inline constexpr const char* kContratos = "lumb";        // contract billing (earlier ones: "ven")
inline constexpr const char* kDevolucionVentas = "dvc";  // sales returns and credit notes
inline constexpr const char* kPedidos = "ped";           // an order's advance
inline constexpr const char* kPuntoVenta = "pos";
inline constexpr const char* kCompras = "cpr";  // purchases, consignment legalisations
// A purchase return posts under the returns' word too; its vouchers stored
// earlier under "dcm" are found, like every stock document's, by the
// document's type and number, and keep the right checked for "dcm".
inline constexpr const char* kDevolucionCompras = "dvc";
inline constexpr const char* kEntradas = "ent";  // other stock receipts
inline constexpr const char* kSalidas = "sal";   // other stock issues
inline constexpr const char* kFabricacion = "fab";
inline constexpr const char* kRecibos = "rdc";  // cash receipts
inline constexpr const char* kEgresos = "cde";  // disbursements
inline constexpr const char* kCuentasPorPagar = "cxp";
inline constexpr const char* kConsignaciones = "cng";  // bank deposits
inline constexpr const char* kNomina = "nomin";        // a settlement's voucher
inline constexpr const char* kProvisionesNomina = "nomap";
inline constexpr const char* kPagoNomina = "nompg";  // the payment of a settlement

}  // namespace teskal::common::origen
