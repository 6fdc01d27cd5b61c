// The organisation and accounting masters: projects, cost centres and
// branches by code and name (one listing, three tables), the accounting
// voucher types with their numbering and processes, the chart of accounts of
// a year cut into its levels, and the third parties, all or of one link
// kind, printable or exportable.
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_informe.h"
#include "reporting/listados/listados.h"

namespace teskal::reporting {
namespace {

// The table of each code-and-name master comes from this list only.
struct Maestro {
  // The table name is spliced into the statement text, since a table cannot be a bound parameter.
  // It must therefore stay one of the literals that maestro() returns and never come from panel
  // text.
  const char* tabla;
  // The name of the report layout that informeListado receives. It travels with the table, so
  // reporteMaeCodigos cannot pair one master's rows with another's layout.
  const char* plantilla;
};
// Naming the enumerators without a default lets a compiler that checks switches point out a master
// added later. Sucursales leaves the switch and takes the return below it, as would a value
// outside the enumeration.
Maestro maestro(MaestroCodigo m) {
  switch (m) {
    case MaestroCodigo::Proyectos:
      return {"mae_proyectos", "MAEPROYRS"};
    case MaestroCodigo::Centros:
      return {"mae_centros", "MAECENRS"};
    case MaestroCodigo::Sucursales:
      break;
  }
  return {"mae_sucursales", "MAESUCRS"};
}

}  // namespace

// Builds text that cannot run as it stands: XXXXXXEMP marks the place of the company, which
// reporteMaeCodigos fills through ligarSentencia before the listing runs.
std::string sentenciaCodigos(MaestroCodigo m, bool porCod) {
  // The aliases cod and nom are the names the row writer of reporteMaeCodigos asks for, and the
  // second ordering sorts by the alias too, so renaming one means changing both places.
  return std::string("SELECT cod as cod, nombre as nom FROM ") + maestro(m).tabla +
         " WHERE empresa = XXXXXXEMP " + (porCod ? " ORDER BY cod" : " ORDER BY nom");
}

// The caller supplies only the procedure name; the rest of the form is fixed here. The listings in
// turn read the form's switches to choose headings, statement case, account cutting and the third
// parties' filter.
FormaListado formaPuntoDeVenta(const char* procedimiento) {
  // The values are positional, so they follow the order in which FormaListado declares its
  // members. A member inserted among the first ten would shift the later values, and several
  // neighbours are bools that would still compile.
  FormaListado forma{false, true, procedimiento, false, "¬", false, false, false, true, true};
  forma.agruparPorEntrada = false;
  return forma;
}

// Builds the heading shared by the code-and-name masters and the voucher types. The chart of
// accounts and the third parties assemble their own.
std::vector<RegistroInforme> cabezaListado(const FormaListado& forma) {
  // The company record is asked for in the variant that is still open at its end, because the year
  // and the closing mark are appended here.
  RegistroInforme empresa = registroEmpresaListado(false);
  const auto& ano = camposInformes().ano;
  // The year is shared state that reporteMaeCuentas stores, so this heading depends on whether the
  // chart was listed earlier. While it is 0, a form with anoEnBlancoSinGuardar shows four blanks,
  // the width of a year, and another form shows the stored field as it is.
  empresa.agregar(forma.anoEnBlancoSinGuardar && ano.value() == 0 ? std::string(4, ' ') : ano.str())
      .agregar("|");
  std::vector<RegistroInforme> cabeza{empresa};
  // The tax id record follows the company record and is left out entirely, not written blank, when
  // the form has no conNit.
  if (forma.conNit) cabeza.push_back(registroNit());
  return cabeza;
}

// One routine serves the three masters: the enumerator picks table and layout together, and the
// rest of the path is identical because the statement gives the columns common names.
bool reporteMaeCodigos(PanelInformes& f, MaestroCodigo m, const FormaListado& forma) {
  // The order comes from the panel's choice at this moment. Unlike the voucher and chart listings,
  // this call does not pass forma.enMinusculas, so the form's switch has no effect on this
  // statement.
  const SentenciaListado s =
      ligarSentencia(sentenciaCodigos(m, porCodigoListado(f)), {{"XXXXXXEMP", empresaListado()}});
  return correrListado(f, informeListado(maestro(m).plantilla, forma), s, cabezaListado(forma),
                       [&](ArchivoInforme& a, const data::Recordset& rs) {
                         const std::string cod = textoListado(rs, "cod", 5);
                         const std::string nom = textoListado(rs, "nom", 100);
                         a.escribir(RegistroInforme()
                                        .agregar("|detalle|")
                                        .agregar(cod)
                                        .agregar("|")
                                        .agregar(nom)
                                        .agregar("|"));
                       });
}

// Lists only the voucher types with com_ctb set. The number to come, com_prox, is given only for
// types that control their numbering; the others get an empty text instead of a misleading number.
std::string sentenciaComprobantes(bool porCod) {
  // The process text joins the marks of the flags that are set: with only com_aji and com_cxp true
  // it reads "Aji-CxP-". The marks are literals of the statement, so a form that lowers the
  // statement also lowers them in the output.
  return std::string(
             "SELECT com_cod, com_nom, if(com_controla=true,'S','N') as com_controla, "
             "if(com_controla=TRUE,com_prox,'') as com_prox, "
             "concat(if(com_aji=true,'Aji-',''), if(com_not=true,'Not-',''), "
             "if(com_rdc=true,'Rdc-',''), if(com_cng=true,'Cng-',''), "
             "if(com_cxp=true,'CxP-',''), if(com_cde=true,'Cde','')) as proceso, case com_ctb_mov "
             "when 'S' then 'Sal' "
             "when 'C' then 'Cie' when 'M' then 'Mov' end as com_ctb_mov FROM mae_comprobantes "
             "WHERE empresa = XXXXXXEMP AND com_ctb = true ") +
         std::string(200, ' ') +  // the filter clause, empty
         (porCod ? " ORDER BY com_cod" : " ORDER BY com_nom");
}

bool reporteMaeComprobantes(PanelInformes& f, const FormaListado& forma) {
  // The third argument decides the case of the whole statement, including its quoted literals, so
  // the S and N of com_controla can come back as s and n.
  const SentenciaListado s = ligarSentencia(sentenciaComprobantes(porCodigoListado(f)),
                                            {{"XXXXXXEMP", empresaListado()}}, forma.enMinusculas);
  return correrListado(f, informeListado("MAECOMRS", forma), s, cabezaListado(forma),
                       [&](ArchivoInforme& a, const data::Recordset& rs) {
                         const std::string cod = textoListado(rs, "com_cod", 5);
                         const std::string nom = textoListado(rs, "com_nom", 100);
                         const std::string controla = textoListado(rs, "com_controla", 1);
                         // Read as text, not as a number, because the statement yields an empty
                         // string for a type without controlled numbering.
                         const std::string prox = textoListado(rs, "com_prox", 11);
                         // A posting kind other than S, C and M comes as NULL: blank.
                         const std::string mov = textoListado(rs, "com_ctb_mov", 3);
                         const std::string proceso = textoListado(rs, "proceso", 20);
                         a.escribir(RegistroInforme()
                                        .agregar("|detalle|")
                                        .agregar(cod)
                                        .agregar("|")
                                        .agregar(nom)
                                        .agregar("|")
                                        .agregar(controla)
                                        .agregar("|")
                                        .agregar(prox)
                                        .agregar("|")
                                        .agregar(proceso)
                                        .agregar("|")
                                        .agregar(mov)
                                        .agregar("|"));
                       });
}

// Gives the accounts of one company and year, with two markers to fill, XXXXXXEMP and XANO. The
// yes/no columns are turned into S or N under their own names, which is how reporteMaeCuentas
// reads them.
std::string sentenciaCuentas() {
  // The account kinds are joined into one text under the name puc_tipo: an account flagged only as
  // bank and receivable gives "Bco-CxC-", and one with no flag gives an empty text.
  return std::string(
             "SELECT puc_cod, puc_desc, puc_nom, puc_nat, puc_gru, puc_grugyp, puc_ma, "
             "if(puc_ter=true,'S','N') as puc_ter, "
             "if(puc_doc=true,'S','N') as puc_doc, if(puc_suc=true,'S','N') as puc_suc, "
             "if(puc_cen=true,'S','N') as puc_cen, "
             "if(puc_proy=true,'S','N') as puc_proy, CONCAT(if(puc_tipo_caja=true,'Caj-',''), "
             "if(puc_tipo_banco=true,'Bco-',''), "
             "if(puc_tipo_inv=true,'Inv-',''), IF(puc_tipo_cxc=true,'CxC-',''), "
             "if(puc_tipo_cxp=true,'CxP-',''), "
             "if(puc_tipo_impuesto=true,'Imp-',''), if(puc_tipo_baserf=true,'BRF-',''), "
             "if(puc_tipo_utilidad=TRUE,'Uti-',''), "
             "if(puc_tipo_perdida=TRUE,'Per-',''), if(puc_tipo_interes=true,'Int-',''), "
             "if(puc_tipo_flete=true,'Fle-','')) as puc_tipo, "
             "puc_exoformato, puc_exoconcepto, puc_ctbnalniif "
             "FROM mae_puc "
             "WHERE empresa = XXXXXXEMP AND puc_ano = XANO ") +
         std::string(200, ' ') +  // the filter clause, empty
         // The order the server returns the rows in: the table's primary key.
         " ORDER BY fila_id";
}

// Stores the year first, then binds it, writes the headings and turns each row into one line, with
// the code cut into levels and the name marked by its depth.
bool reporteMaeCuentas(PanelInformes& f, const FormaListado& forma) {
  // A reference to the shared fields, so the assignment below outlasts this call. The sign and
  // decimals are dropped and the remainder by 10000 is kept: -2024.7 gives 2024, and so does
  // 12024.
  auto& campos = camposInformes();
  // The year of TxtAno, its last four digits; the later listings show it.
  campos.ano = f.text("TxtAno").value().abs().truncate(0).toInt64() % 10000;
  // The year is bound from the field just stored, not read from the panel again, so the rows and
  // the year later headings show cannot differ.
  const SentenciaListado s =
      ligarSentencia(sentenciaCuentas(),
                     {{"XANO", data::Value(campos.ano.value())}, {"XXXXXXEMP", empresaListado()}},
                     forma.enMinusculas);
  // Uses the other variant of the company record, taken complete: no year or closing mark is
  // appended here, unlike in cabezaListado.
  std::vector<RegistroInforme> cabeza{registroEmpresaListado(true)};
  if (forma.conNit) cabeza.push_back(registroNit());
  return correrListado(f, informeListado("MAEPUCRS", forma), s, cabeza,
                       [&](ArchivoInforme& a, const data::Recordset& rs) {
                         const std::string cod = textoListado(rs, "puc_cod", 20);
                         // Not a description, whatever the name suggests: it is a second
                         // 20-character code that goes with puc_cod into the cutting of levels.
                         const std::string desc = textoListado(rs, "puc_desc", 20);
                         const std::string nom = textoListado(rs, "puc_nom", 100);
                         const std::string nat = textoListado(rs, "puc_nat", 3);
                         // This comes from the table's data, not from a literal of the statement,
                         // so lowering the statement leaves it as stored and the exact comparison
                         // with "May" below still works.
                         const std::string ma = textoListado(rs, "puc_ma", 3);
                         const std::string gru = textoListado(rs, "puc_gru", 3);
                         // This and the other fields that are not const are overwritten with
                         // blanks of the same length for a summary account, which keeps the
                         // columns in place.
                         std::string grugyp = textoListado(rs, "puc_grugyp", 3);
                         std::string ter = textoListado(rs, "puc_ter", 1);
                         std::string doc = textoListado(rs, "puc_doc", 1);
                         std::string suc = textoListado(rs, "puc_suc", 1);
                         std::string cen = textoListado(rs, "puc_cen", 1);
                         std::string tipo = textoListado(rs, "puc_tipo", 30);
                         // Both ways return the code split by blanks and its level. Account 1105
                         // with 112 beside it, each zero-filled to 20, gives "1 1 05", and
                         // nombrePorNivel then writes CAJA as "..CAJA"; account 11 gives "1 1" and
                         // ".DISPONIBLE".
                         const CodigoPorNiveles codigo = forma.cuentaPorMascara
                                                             ? codigoPorMascara(cod, desc)
                                                             : codigoPorNiveles(cod, desc);
                         // A summary account takes no postings: its posting details are blank.
                         if (ma == "May")
                           for (std::string* c : {&grugyp, &ter, &doc, &suc, &cen, &tipo})
                             *c = std::string(c->size(), ' ');
                         a.escribir(RegistroInforme()
                                        .agregar("|detalle|")
                                        .agregar(codigo.codigo)
                                        .agregar("|")
                                        .agregar(nombrePorNivel(nom, codigo.nivel))
                                        .agregar("|")
                                        .agregar(nat)
                                        .agregar("|")
                                        .agregar(ma)
                                        .agregar("|")
                                        .agregar(gru)
                                        .agregar("|")
                                        .agregar(grugyp)
                                        .agregar("|")
                                        .agregar(ter)
                                        .agregar("|")
                                        .agregar(doc)
                                        .agregar("|")
                                        .agregar(suc)
                                        .agregar("|")
                                        .agregar(cen)
                                        .agregar("|")
                                        .agregar(tipo)
                                        .agregar("|"));
                       });
}

// Chooses among three statements: every third party when no kind is chosen, or those of one link
// kind found by its id or by its name, as the form asks. None of them carries a company condition
// of its own.
bool reporteMaeTerceros(PanelInformes& f, const FormaListado& forma) {
  // Padding to 125 characters makes the fixed cuts below valid even for a short or empty entry:
  // the first 20 characters for the name, the first 100 for the heading.
  const std::string tipo = enAncho(f.combo("CboTipTer").text(), 125);
  const bool conTipo = !enBlanco(tipo);
  std::vector<data::Value> valores;
  std::string sql = "SELECT * FROM vterceros";
  if (conTipo && forma.terceroPorVinculo) {
    // The kind's id (characters 101 to 120); one that is not a whole number matches none.
    const std::string id = entrada::campo(f.combo("CboTipTer").text(), 101, 20);
    // Only digits pass, so "12" is bound as it is, while "12a", "-3" or an empty id becomes -1.
    // The statement then still runs and the listing simply finds no rows, instead of leaving the
    // server to convert odd text to a number.
    const bool numero = !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
    sql = "SELECT * FROM vtercerosvinc WHERE tvinc_vincid = ?";
    valores.emplace_back(numero ? data::Value(id) : data::Value(std::int64_t{-1}));
  } else if (conTipo) {
    // Only the first 20 characters of the kind's name take part, so two kinds that share them are
    // listed together. The bound text is lowered and keeps its padding: a 7-letter name goes with
    // 13 blanks after it.
    sql = "SELECT * FROM vtercerosvinc WHERE left(vinc_nombre,20) = ?";
    valores.emplace_back(common::enMinusculas(tipo.substr(0, 20)));
  }
  // Appended after the choice of statement, so the same two orders serve the three of them.
  sql += porCodigoListado(f) ? " ORDER BY TER_NIT" : " ORDER BY TER_NOMBRE";
  // Built directly instead of through ligarSentencia, because these statements already hold "?"
  // places and no named markers. Lowering touches only the text; the bound values stay apart.
  const SentenciaListado s{forma.enMinusculas ? common::enMinusculas(sql) : sql, valores};
  // TeskalPOS's listing (by the kind's id) has one layout, whatever the box holds.
  const bool exporta = !forma.terceroPorVinculo && f.check("ChkExporta").value() != 0;
  // The company's name and text whole, trailing blanks kept; the point of
  // sale heads the listing with the kind alone.
  const auto& e = linkageEmpresa();
  // The order of the pushes is the order of the records: company, tax id, kind. The list may stay
  // empty, which happens for a form by link without a tax id when no kind is chosen.
  std::vector<RegistroInforme> cabeza;
  if (!forma.terceroPorVinculo)
    cabeza.push_back(RegistroInforme()
                         .agregar("|EMPRESA|")
                         .agregar(e.nombre.str(), 70)
                         .agregar(e.texto.str(), 80)
                         .agregar("|"));
  if (forma.conNit) cabeza.push_back(registroNit());
  if (conTipo)
    cabeza.push_back(RegistroInforme().agregar("|tipoter|").agregar(tipo, 100).agregar("|"));
  // The same flag picks the layout here and the fields of each row below, so the two must change
  // together: MAETEREX expects the long record and MAETERDT the short one.
  return correrListado(
      f, informeListado(exporta ? "MAETEREX" : "MAETERDT", forma), s, cabeza,
      [&](ArchivoInforme& a, const data::Recordset& rs) {
        const Decimal nit = numeroListado(rs, "TER_NIT");
        const Decimal dv = numeroListado(rs, "TER_DV");
        const std::string clase = textoListado(rs, "TER_CLASE_NIT", 2);
        const std::string nombre = textoListado(rs, "TER_NOMBRE", 100);
        const std::string nombre1 = textoListado(rs, "TER_1NOMBRE", 50);
        const std::string nombre2 = textoListado(rs, "TER_2NOMBRE", 50);
        const std::string apellido1 = textoListado(rs, "TER_1APELLIDO", 50);
        const std::string apellido2 = textoListado(rs, "TER_2APELLIDO", 50);
        const std::string rsocial = textoListado(rs, "TER_RSOCIAL", 150);
        const std::string contacto = textoListado(rs, "TER_CONTACTO", 150);
        const std::string dir = textoListado(rs, "TER_DIR", 30);
        const std::string tel = textoListado(rs, "TER_TEL", 20);
        const std::string email = textoListado(rs, "TER_EMAIL", 150);
        const std::string depto = textoListado(rs, "TER_DEPTO", 2);
        const std::string muni = textoListado(rs, "TER_MUNI", 3);
        const std::string municipio = textoListado(rs, "mun_nombre", 20);
        // The mask has no place for a sign, hence the absolute value. Digits are grouped by
        // thousands, so 900123456 reads 900,123,456, and the final 9 keeps a zero visible.
        const std::string nitEditado = records::formatMask(nit.abs(), "ZZZ,ZZZ,ZZZ,ZZZ,ZZ9");
        const std::string digito = records::formatMask(dv.abs(), "9");
        RegistroInforme r;
        // The tax id and its check digit open the record in both layouts; the branches below only
        // add to it.
        r.agregar("|detalle|").agregar(nitEditado).agregar("|").agregar(digito).agregar("|");
        if (!exporta) {
          r.agregar(nombre).agregar("|").agregar(dir).agregar("|").agregar(tel).agregar("|");
          r.agregar(municipio).agregar("|");
        } else {
          // Holds the record by reference, so each call appends to r and the order of the calls is
          // the order of the fields. It removes the trailing blanks of the names, address and
          // e-mail; the other fields go in as they were read.
          auto recortado = [&r](const std::string& v) {
            r.agregar(common::sinBlancosFinales(v)).agregar("|");
          };
          for (const std::string* v :
               {&nombre1, &nombre2, &apellido1, &apellido2, &rsocial, &contacto, &dir})
            recortado(*v);
          // The department's two characters and the municipality's three form a single field: "05"
          // and "001" go out as "05001".
          r.agregar(tel).agregar("|").agregar(depto + muni).agregar("|");
          r.agregar(municipio).agregar("|");
          recortado(email);
          r.agregar(clase).agregar("|");
        }
        // Written once for either layout, after the branch has completed the record with its
        // closing mark.
        a.escribir(r);
      });
}

}  // namespace teskal::reporting
