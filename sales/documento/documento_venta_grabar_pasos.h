#pragma once
// Steps of the invoice's transaction kept in their own files; each runs on
// the save's connection inside its transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/documento/documento_inventario.h"
#include "platform/data/connection.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::sales::grabar::pasos {

// Marks what the invoice legalises and records it in movinv_leg; refuses
// with "El documento a legalizar ya fue facturado" when a prior document was
// invoiced or voided meanwhile, or a line would be legalised beyond its
// quantity. `estado` is the state a group's open headers take: a delivery
// note ("Remisión") also leaves its type and number on them (cab_leg_tip,
// cab_leg_num), and refuses a header another note took.
void legalizar(data::Connection& conn, const Factura& f, std::uint32_t cabId,
               const std::string& numero, const std::string& estado = "Factura");

// The patient row of a health company's document as the kernel's side row
// (it takes the document's number), when it has one.
std::optional<common::FilasLaterales> filasPaciente(const Factura& f);

// A comment cut into the lines the report program prints for a width in
// inches (1440 twips each; 0 cuts only at 250 characters), blank ones left out.
std::vector<std::string> lineasComentario(const std::string& comentario, const Decimal& ancho);

// The lines' comments cut into print lines of the voucher type's width
// (`ancho` inches), as the kernel's rows of the document's lines from
// `desde` on.
common::FilasLaterales comentarios(const std::vector<Linea>& lineas, const Decimal& ancho,
                                   std::size_t desde);

}  // namespace teskal::sales::grabar::pasos
