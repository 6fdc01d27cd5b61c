#pragma once
// TeskalPOS's inventory reports ("Reportes de inventarios") are the report
// library's (reporting/inventario), in this tree's form: the balance of goods
// at a cut-off date per warehouse or consolidated (INVSALDO, exportable
// INVSALDOE), the stock card of one warehouse (INVKARDEX), the cost summaries
// by product and by voucher type (INVRESPROD, INVRESCOMP), the products at or
// beyond their maximum or minimum (INVMAXIMOS, INVMINIMOS) and the lots
// expiring in a range (INVLOTESVEN).

namespace teskal::pos::reportes::inventario {

void registrarInventario();

}  // namespace teskal::pos::reportes::inventario
