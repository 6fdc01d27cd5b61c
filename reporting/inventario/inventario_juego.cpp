// REPORTE-INV-RESPRODCONSBOD, the product summary over a range of warehouses
// taken together (sp_reporte_invprodjuegoinv), and REPORTE-INV-JUEGOINV, the
// consolidated inventory statement (sp_reporte_juegoinv) with its family,
// group and subgroup headings and closings or its export layout. The routines
// give every figure; the reports lay the rows out as they come.
#include <string>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/inventario/inventario.h"

namespace teskal::reporting {
namespace {

constexpr const char* kOrux = "/ORUX:1000,1000,14000,10000";

// The family, group and subgroup lists' codes at their 20 characters.
struct Clasificacion {
  // Each code is kept padded with blanks to 20 characters, so a list with no choice gives 20
  // blanks, not an empty string.
  std::string fam, gru, sub;
};
Clasificacion clasificacion(PanelInformes& f) {
  const auto codigo = [&](const char* lista) {
    return records::formatMask(f.combo(lista).text(), "x(20)");
  };
  return {codigo("CboFam"), codigo("CboGru"), codigo("CboSub")};
}
// Gives the form in which a code is bound to the procedures: "AB" followed by 18 blanks becomes
// "ab", and 20 blanks become an empty string. The padded code itself is left as it was for the
// report's own records.
std::string argumento(const std::string& codigo) {
  return enMinusculas(common::sinBlancosFinales(codigo));
}

}  // namespace

bool reporteInvResProdConsBod(PanelInformes& f) {
  const std::string desde = fechaInventario(f, "DTPicker1");
  const std::string hasta = fechaInventario(f, "DTPicker2");
  const RangoBodegas bodegas = rangoBodegas(f, true);
  const Clasificacion c = clasificacion(f);
  // The values are bound by position, so their order must follow the eight question marks of the
  // call below: company, dates, three codes, then the two ends of the warehouse range.
  const std::vector<data::Value> valores = {linkageEmpresa().codigo.value(),
                                            desde,
                                            hasta,
                                            argumento(c.fam),
                                            argumento(c.gru),
                                            argumento(c.sub),
                                            bodegas.desde,
                                            bodegas.hasta};
  Informe informe = informeInventario("INVRESUMPRODCONS");
  informe.orux = kOrux;

  // The lambda holds the locals by reference, so it has to run before this function returns. Its
  // result is the number of detail rows written.
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    camposInformes().metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), "call sp_reporte_invprodjuegoinv(?, ?, ?, ?, ?, ?, ?, ?)",
                       valores);
    // With no rows it leaves before the company and filter records, so this step writes nothing
    // and counts 0.
    if (rs.eof()) return 0;
    a.escribir(registroEmpresaNit({desde, hasta}));
    // The filters are shown with the padded codes in the case the lists gave them, not with the
    // trimmed lower case sent to the procedure.
    a.escribir(RegistroInforme()
                   .agregar("|filtros|")
                   .agregar(c.fam)
                   .agregar("|")
                   .agregar(c.gru)
                   .agregar("|")
                   .agregar(c.sub)
                   .agregar("|")
                   .agregar(bodegas.inicial)
                   .agregar("|")
                   .agregar(bodegas.final_)
                   .agregar("|"));
    std::size_t filas = 0;
    while (!rs.eof()) {
      RegistroInforme r;
      r.agregar("|detalle|").agregar(columna(rs, "det_cod").str(20)).agregar("|");
      r.agregar(columna(rs, "art_nombre").str(35)).agregar("|");
      r.agregar(columna(rs, "art_presentacion").str(20)).agregar("|");
      // The order of this list is the order of the fields in the record; moving a name shifts the
      // columns the layout receives.
      for (const char* cifra : {"sa_can", "sa_cos", "md_can", "md_cos", "mc_can", "mc_cos",
                                "md_cane", "md_cose", "mc_cans", "mc_coss", "sf_can", "sf_cos"})
        r.agregar(cifraInventario(columna(rs, cifra).decimal(), 2)).agregar("|");
      a.escribir(r);
      ++filas;
      // The recordset only goes forward, so every column of the row has to be read before this
      // step.
      siguienteFila(rs);
    }
    return filas;
  });
}

bool reporteInvJuegoInv(PanelInformes& f) {
  const Clasificacion c = clasificacion(f);
  const std::string desde = fechaInventario(f, "DTPicker1");
  const std::string hasta = fechaInventario(f, "DTPicker2");
  const bool exporta = f.check("ChkExporta").value() != 0;
  // Export wins over grouping. Export takes any value but 0, while grouping needs exactly 1, so a
  // box at 2 would export but would not group.
  const bool grupos = !exporta && f.check("ChkGrupos").value() == 1;
  // A readable copy of the call, with the codes in their own case. The statement opened below is
  // the one with bound values, not this text.
  lkTextoCadena().texto = "sp_reporte_juegoinv " + std::to_string(linkageEmpresa().codigo.value()) +
                          " " + desde + " " + hasta + " " + common::sinBlancosFinales(c.fam) + " " +
                          common::sinBlancosFinales(c.gru) + " " + common::sinBlancosFinales(c.sub);
  const std::vector<data::Value> valores = {linkageEmpresa().codigo.value(),
                                            desde,
                                            hasta,
                                            argumento(c.fam),
                                            argumento(c.gru),
                                            argumento(c.sub)};
  Informe informe = informeInventario(exporta ? "INVJUEGOINVE" : "INVJUEGOINV");
  informe.orux = kOrux;

  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    camposInformes().metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), "call sp_reporte_juegoinv(?, ?, ?, ?, ?, ?)", valores);
    if (rs.eof()) return 0;
    a.escribir(registroEmpresaNit({desde, hasta}));
    // The heading written last for each level; a blank code is never taken.
    struct Nivel {
      const char* encabezado;
      const char* cierre;
      std::string codigo = std::string(20, ' '), nombre = std::string(100, ' ');
    };
    // The index is the depth: 0 family, 1 group, 2 subgroup. The loops below and the column name
    // tables rely on this same order.
    Nivel niveles[3] = {
        {"|familia|", "|totfam|"}, {"|grupo|", "|totgru|"}, {"|subgrupo|", "|totsub|"}};
    // Closes the levels from `desde` down (the subgroup first).
    const auto cerrar = [&](int desdeNivel) {
      // Callers need not test for grouping: without it the call writes nothing.
      if (!grupos) return;
      for (int n = 2; n >= desdeNivel; --n)
        a.escribir(RegistroInforme()
                       .agregar(niveles[n].cierre)
                       .agregar(niveles[n].nombre)
                       .agregar("|")
                       .agregar(std::string(10, ' '))
                       .agregar("|")
                       .agregar(std::string(10, ' '))
                       .agregar("|"));
    };
    std::size_t filas = 0;
    // The end was tested above, so the first pass has a row; the loop leaves from its foot once
    // the last one is written.
    while (true) {
      std::string codigos[3], nombres[3];
      for (int n = 0; n < 3; ++n) {
        static const char* const kCodigo[3] = {"art_fam", "art_gru", "art_sub"};
        static const char* const kNombre[3] = {"fam_nombre", "gru_nombre", "sub_nombre"};
        codigos[n] = columna(rs, kCodigo[n]).str(20);
        nombres[n] = columna(rs, kNombre[n]).str(100);
      }
      // The first row has nothing before it to close. After that the outermost level that differs
      // closes itself and those inside it: a new group in the same family gives |totsub| and then
      // |totgru|. The break keeps the inner levels from being closed twice.
      if (filas > 0 && !exporta) {
        // The closings come before the headings of the row that changes level.
        for (int n = 0; n < 3; ++n)
          if (codigos[n] != niveles[n].codigo) {
            // The stored names still belong to the previous row here, as the closing lines need;
            // they are replaced further down, when the new headings are written.
            cerrar(n);
            break;
          }
      }
      const std::string codigo = columna(rs, "det_cod").str(20);
      const std::string nombre = columna(rs, "art_nombre").str(100);
      const std::string presentacion = columna(rs, "art_presentacion").str(20);
      RegistroInforme r;
      r.agregar("|detalle|");
      // The export has no heading lines, so each detail line carries its three codes and names
      // itself.
      if (exporta)
        for (int n = 0; n < 3; ++n)
          r.agregar(codigos[n]).agregar("|").agregar(nombres[n]).agregar("|");
      r.agregar(codigo).agregar("|").agregar(nombre, exporta ? 100 : 35).agregar("|");
      r.agregar(presentacion).agregar("|");
      for (const char* cifra : {"art_costo", "sa_can", "sa_cos", "md_can", "md_cos", "mc_can",
                                "mc_cos", "sf_can", "sf_cos"})
        r.agregar(cifraInventario(columna(rs, cifra).decimal(), 2)).agregar("|");
      ++filas;
      if (grupos)
        for (int n = 0; n < 3; ++n) {
          // A level whose code is unchanged goes on under the heading it already has.
          if (common::enBlanco(codigos[n]) || codigos[n] == niveles[n].codigo) continue;
          a.escribir(RegistroInforme()
                         .agregar(niveles[n].encabezado)
                         .agregar(codigos[n])
                         .agregar("|")
                         .agregar(nombres[n])
                         .agregar("|"));
          niveles[n].codigo = codigos[n];
          niveles[n].nombre = nombres[n];
          // Blanking the inner levels makes them be headed again under the new one. Going from
          // family 01, group 05 to family 02, group 05, the group code is equal, and without this
          // its heading would be missing.
          for (int m = n + 1; m < 3; ++m) {
            niveles[m].codigo = std::string(20, ' ');
            niveles[m].nombre = std::string(100, ' ');
          }
        }
      // The line is built before the headings but written after them, so that it falls under its
      // own family, group and subgroup.
      a.escribir(r);
      siguienteFila(rs);
      if (rs.eof()) break;
    }
    // No later row is left to set off the last closings, so all three levels are closed here,
    // subgroup first.
    if (!exporta) cerrar(0);
    // Only detail lines are counted, not headings or closings.
    return filas;
  });
}

}  // namespace teskal::reporting
