// The price-list dialog on the product master, alone and from the purchase
// capture's menu.
#include "stock/compras/frmlistaprecios.h"

#include <gtest/gtest.h>

#include "stock/compras/frmcompra_lineas_fixture.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

using ListaPreciosTest = CompraLineasTest;

std::shared_ptr<FRMLISTAPRECIOS> abrirLista(hl::Headless& h, const char* producto) {
  lkListaPreciosInv().producto = producto;
  lkListaPreciosInv().lista = 1u;
  lkListaPreciosInv().precio = 0u;
  return h.open<FRMLISTAPRECIOS>();
}

TEST_F(ListaPreciosTest, ClosingWritesOnlyThePricesChangedWithTheirCents) {
  auto d = abrirLista(h, "P1");
  const Grid& g = d->grid("VsFlexlp");
  EXPECT_EQ(d->label("TxtCodProd").caption(), "P1");
  EXPECT_EQ(g.textMatrix(4, 1), "Precio 4");
  EXPECT_EQ(g.value(1, 2), Decimal::fromString("1234.56"));
  EXPECT_EQ(lkListaPreciosInv().lista.str(), "01");
  EXPECT_EQ(lkListaPreciosInv().precio.str(), "0000000000123456");

  EXPECT_FALSE(hl::editCell(*d, "VsFlexlp", 3, 1, "otra"));  // only the prices are edited
  EXPECT_EQ(g.textMatrix(3, 1), "Precio 3");
  // A text that is no number reads as 0, with no word; a price the update
  // could not give whole is refused.
  EXPECT_TRUE(hl::editCell(*d, "VsFlexlp", 3, 2, "quince mil"));
  EXPECT_EQ(g.value(3, 2), Decimal(0));
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(hl::editCell(*d, "VsFlexlp", 3, 2, "1000000000000"));
  EXPECT_EQ(h.messages.back().text, "Digite un precio válido, de hasta 12 enteros y 2 decimales");
  EXPECT_TRUE(hl::editCell(*d, "VsFlexlp", 3, 2, "15,000"));
  EXPECT_TRUE(hl::editCell(*d, "VsFlexlp", 5, 2, "-80.129"));
  hl::clickCell(*d, "VsFlexlp", 4, 2);
  EXPECT_EQ(lkListaPreciosInv().lista.str(), "04");
  hl::clickCell(*d, "VsFlexlp", 5, 2);
  EXPECT_EQ(lkListaPreciosInv().lista.str(), "05");
  EXPECT_EQ(lkListaPreciosInv().precio.str(), "0000000000008012");

  // Meanwhile another user changes list 1: left as he wrote it.
  root().execute("UPDATE mae_productos SET art_pre_vta1 = 1300 WHERE art_codigo = 'P1'");
  hl::dblClickCell(*d, "VsFlexlp", 3, 2);
  EXPECT_FALSE(d->isOpen());
  EXPECT_EQ(texto("SELECT CONCAT_WS('|', art_pre_vta1, art_pre_vta2, art_pre_vta3, art_pre_vta4, "
                  "art_pre_vta5, art_pre_vta6) FROM mae_productos WHERE art_codigo = 'P1'"),
            "1300.00|0.00|15000.00|0.00|80.12|0.00");
  EXPECT_EQ(lkListaPreciosInv().lista.str(), "03");

  // No change, no write; a product without a row shows empty prices. The
  // report is the row's as the cell moved to it: the closing reports nothing.
  auto e = abrirLista(h, "P1");
  root().execute("UPDATE mae_productos SET art_pre_vta3 = 1 WHERE art_codigo = 'P1'");
  hl::clickCell(*e, "VsFlexlp", 2, 2);
  EXPECT_TRUE(hl::editCell(*e, "VsFlexlp", 2, 2, "777"));
  hl::closeBox(*e);
  EXPECT_EQ(texto("SELECT art_pre_vta3 FROM mae_productos WHERE art_codigo = 'P1'"), "1.00");
  EXPECT_EQ(texto("SELECT art_pre_vta2 FROM mae_productos WHERE art_codigo = 'P1'"), "777.00");
  EXPECT_EQ(lkListaPreciosInv().lista.str(), "02");
  EXPECT_EQ(lkListaPreciosInv().precio.str(), "0000000000000000");
  auto n = abrirLista(h, "NADA");
  EXPECT_EQ(n->grid("VsFlexlp").value(2, 2), Decimal(0));
  hl::closeBox(*n);
}

TEST_F(ListaPreciosTest, TheMenuOpensTheListOfTheProductLastChecked) {
  auto f = abrir();
  hl::menu(*f, "MnuLp");
  EXPECT_EQ(h.count("FrmListaPrecios"), 0);
  teclear(*f, "TxtCod", "PS");
  hl::focus(*f, "TxtCantidad");
  hl::type(*f, "TxtCod", "");
  hl::menu(*f, "MnuLp");
  EXPECT_EQ(h.count("FrmListaPrecios"), 1);
  EXPECT_EQ(lkListaPreciosInv().producto.trimmed(), "PS");

  // The menus stand on the form's menu bar, where a person finds them, and
  // the list has its key as well.
  for (const char* m : {"MNU-ARCHIVO", "MnuEdicion"}) {
    ASSERT_NE(f->menu(m).container(), nullptr) << m;
    EXPECT_EQ(f->menu(m).container()->name(), "CfMenu1") << m;
  }
  hl::press(*f, 'L', shift::kCtrl);
  EXPECT_EQ(h.count("FrmListaPrecios"), 2);
}

}  // namespace
}  // namespace teskal::stock
