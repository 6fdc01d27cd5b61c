#pragma once
// What the travel agency's invoice (FRMFACTURAAV) reads for its save besides
// the invoice: the principal and ticket of each line, the rows of its
// accounting preview, and the checks of its payment rows, which the invoice
// shares. The save itself is the invoice's (grabar::escribirFactura) with
// Factura::viajes set and the voucher of grabar::asientoFacturaViajes.
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::sales::grabar {

// An invoice line's concept: "_" for a blank comment, its first 500
// characters unless `conceptoEntero`.
void conceptosDeLineas(bool conceptoEntero, std::vector<Linea>& lineas);

// What the travel invoice's lines store besides: a discount product's sale
// values negative, and the concepts of `conceptosDeLineas`.
void reglasLineasViajes(data::Connection& conn, std::uint32_t empresa, bool conceptoEntero,
                        std::vector<Linea>& lineas);

// The data rows of the accounting preview grid (account, type, base, rate,
// amount in columns 0, 1, 2, 4, 5).
std::vector<FilaPrevia> filasPrevias(const forms::Grid& contab);

// The message of the last payment row missing what its kind needs ("" when
// every row is complete); a row of no kind is not looked at.
std::string revisarFilasPago(const forms::Grid& pago);

// The header boxes as the invoice's save takes them, the capture's and the
// travel form's alike: the customer, concept, branch, seller and project.
// The travel invoice keeps the date its work header holds.
void cabeceraDeLaForma(const forms::Form& f, Factura& fac);
// The typed day of the date boxes, as the capture's save takes it.
int fechaDeLaForma(const forms::Form& f);

}  // namespace teskal::sales::grabar
