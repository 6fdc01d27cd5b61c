// The production information of a customer-order line, opened by name as
// the sales order form and the monitor call it, for an ordinary user: its
// details by kind, its photographs from the image bank, the order's delivery
// data, and the photo viewer.
#include "plant/frmverped.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/forms/image_bank.h"
#include "common/records/production_records.h"
#include "plant/plant_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"

namespace teskal::plant {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmVerPedTest : public testing::PlantTest {
 protected:
  void SetUp() override {
    PlantTest::SetUp();
    bank().execute("DELETE FROM bco_img");
    // Order 60 of customer 800100200: lines 601 and 602. Order 61's customer
    // has no third party.
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit) "
        "VALUES (60, 1, 'PD', '5', '2025-03-18', 800100200), (61, 1, 'PD', '6', '2025-03-18', "
        "123)");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod) VALUES "
        "(601, 60, 'TOR-02', 0), (602, 60, 'PAN-01', 0), (611, 61, 'PAN-01', 0)");
    root().execute(
        "INSERT INTO movinv_ent_2025 (cab_id, ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, "
        "ena_fec, ena_hor, ena_com) VALUES "
        "(60, 'Transportes Sur', 'Luisa Díaz', 'Calle 10 # 5-20', '6045551234', 'Medellín', "
        "'2025-03-20', '10:30', 'Portería'), (61, 'Propia', 'Ana', 'Cra 1', '1', 'Cali', "
        "'2025-03-21', '08:00', '')");
    root().execute(
        "INSERT INTO mae_prod_famp1 (id, empresa, fam, titulo, lineas, tipo) VALUES "
        "(1, 1, 'TOR', 'Mensaje', 3, 'T'), (2, 1, 'TOR', 'Con velas', 1, 'K'), "
        "(3, 1, 'TOR', 'Sabor', 1, 'C'), (4, 1, 'TOR', 'Empacar', 1, 'K')");
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_famp1_id, lot_famp1_texto, "
        "lot_famp1_check, lot_famp1_combo) VALUES "
        "(60, 601, 1, 'Feliz cumpleaños Ana', 0, ''), (60, 601, 2, '', 1, ''), "
        "(60, 601, 3, '', 0, 'Chocolate'), (60, 601, 4, '', 7, '')");
    const std::filesystem::path f1 = folder() / "torta1.jpg", f2 = folder() / "torta2.jpg";
    for (const auto& f : {f1, f2}) std::ofstream(f) << "imagen " << f.filename().string();
    data::Connection banco(imageBankText());
    img1_ = common::storeImage(banco, "torta1.jpg", f1);
    img2_ = common::storeImage(banco, "torta2.jpg", f2);
    // Kind 1 twice (the last read is shown), kind 2, kind 3 (not shown), and
    // an id the bank does not hold on the other line.
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_famp1_tip, lot_famp1_idimg) VALUES "
        "(60, 601, '1', 99999), (60, 601, '1', ?), (60, 601, '2', ?), (60, 601, '3', ?), "
        "(60, 602, '1', 99998)",
        {img1_, img2_, img1_});
    usuarioOrdinario();
    // The form's temporary folder is TEMP, this test's own.
    setenv("TMPDIR", (folder() / "temp").c_str(), 1);
    std::filesystem::create_directories(folder() / "temp");
  }
  void TearDown() override {
    unsetenv("TMPDIR");
    PlantTest::TearDown();
  }

  std::shared_ptr<Form> abrir(long long cab, long long det) {
    auto& p = linkageVerPedido();
    p.ano = 2025;
    p.cabId = static_cast<unsigned long long>(cab);
    p.detId = static_cast<unsigned long long>(det);
    auto r = h.call("FRMVERPED", "PLANTDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  std::uint32_t img1_ = 0, img2_ = 0;
};

TEST_F(FrmVerPedTest, ShowsTheLinesDetailsPhotographsAndTheOrdersDelivery) {
  std::shared_ptr<Form> f;
  h.script("FRMVERPED", [&](Form& v) {
    EXPECT_EQ(v.caption(), "Información para Producción");
    const auto& g = v.grid("TABTEXT");
    ASSERT_EQ(g.rows(), 4);
    const char* esperado[][2] = {{"Mensaje", "Feliz cumpleaños Ana"},
                                 {"Con velas", "Si"},
                                 {"Sabor", "Chocolate"},
                                 {"Empacar", "No"}};
    for (int r = 0; r < 4; ++r) {
      EXPECT_EQ(g.textMatrix(r, 1), esperado[r][0]);
      EXPECT_EQ(g.textMatrix(r, 2), esperado[r][1]);
    }
    EXPECT_EQ(g.rowHeight(0), 750);
    // The grid is editable, and its edit event refuses every edit.
    EXPECT_TRUE(g.editable());
    EXPECT_FALSE(hl::editCell(v, "TABTEXT", 0, 2, "Otro texto"));
    EXPECT_EQ(g.textMatrix(0, 2), "Feliz cumpleaños Ana");
    EXPECT_EQ(v.get<Image>("ImgFot1").picture(), (folder() / "temp" / "torta1.jpg").string());
    EXPECT_EQ(v.get<Image>("ImgFot2").picture(), (folder() / "temp" / "torta2.jpg").string());
    EXPECT_EQ(v.text("TxtCli").text(), "Panadería Central Ltda");
    EXPECT_EQ(v.text("TxtContacto").text(), "Luisa Díaz");
    EXPECT_EQ(v.text("TxtFec").text(), "2025/03/20 10:30");  // the date as year/month/day
    EXPECT_EQ(v.text("TxtComenta").text(), "Portería");
    // A double click shows the photograph in the viewer.
    h.script("FRMFOTO", [&](Form& foto) {
      EXPECT_EQ(foto.caption(), "Imagen de Fotografía");
      EXPECT_EQ(foto.get<Image>("foto").picture(), v.get<Image>("ImgFot2").picture());
    });
    hl::dblClick(v, "ImgFot2");
    EXPECT_EQ(h.count("FRMFOTO"), 1);
    EXPECT_EQ(linkageFoto().ruta.trimmed(), v.get<Image>("ImgFot2").picture());
  });
  abrir(60, 601);
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

// A failing read of the details is told and ends the opening: the
// photographs and the delivery stay unloaded.
TEST_F(FrmVerPedTest, AFailedDetailsReadLeavesTheRestUnloaded) {
  root().execute("REVOKE SELECT ON " + db().name() + ".mae_prod_famp1 FROM ?@'%'", {usuario_});
  h.script("FRMVERPED", [&](Form& v) {
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(v.get<Image>("ImgFot1").picture(), "");
    EXPECT_EQ(v.text("TxtCli").text(), "");
  });
  abrir(60, 601);
  EXPECT_EQ(h.pendingScripts(), 0);
}

// A table that does not exist shows nothing, and the opening goes on with
// the photographs and the delivery.
// A missing table and an unspecified server failure (-2147467259) show
// nothing: the opening goes on to the photographs and the delivery.
TEST_F(FrmVerPedTest, AMissingTableOrAnUnspecifiedFailureIsPassedOverAndTheOpeningGoesOn) {
  root().execute("RENAME TABLE mae_prod_famp1 TO mae_prod_famp1_aparte");
  struct Devolver {
    data::Connection& c;
    ~Devolver() {
      c.execute("DROP VIEW IF EXISTS mae_prod_famp1");
      c.execute("DROP FUNCTION IF EXISTS falla_verped");
      c.execute("RENAME TABLE mae_prod_famp1_aparte TO mae_prod_famp1");
    }
  } devolver{root()};
  for (const bool vista : {false, true}) {
    SCOPED_TRACE(vista ? "unspecified failure" : "missing table");
    if (vista) {
      root().execute(
          "CREATE FUNCTION falla_verped() RETURNS INT NOT DETERMINISTIC "
          "BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; RETURN 0; END");
      root().execute(
          "CREATE VIEW mae_prod_famp1 AS SELECT id, titulo, tipo, falla_verped() AS lineas "
          "FROM mae_prod_famp1_aparte");
    }
    h.script("FRMVERPED", [&](Form& v) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      EXPECT_NE(v.get<Image>("ImgFot1").picture(), "");
      EXPECT_NE(v.text("TxtCli").text(), "");
    });
    abrir(60, 601);
    EXPECT_EQ(h.pendingScripts(), 0);
  }
}

// An image bank that cannot be reached is passed over like any unspecified
// failure: the details and the delivery load, without photographs. A read of
// the image bank that fails otherwise is told and ends the opening before
// the delivery.
TEST_F(FrmVerPedTest, TheImageBanksFailuresFollowTheFormsRule) {
  struct Devolver {
    data::Connection& c;
    ~Devolver() {
      c.execute("DROP VIEW IF EXISTS bco_img");
      if (data::Recordset(c, "SHOW TABLES LIKE 'bco_img_aparte'").eof()) return;
      c.execute("RENAME TABLE bco_img_aparte TO bco_img");
    }
  } devolver{bank()};
  struct Caso {
    bool inalcanzable;
    const char* mensaje;
    const char* cliente;
  };
  for (const Caso& c : {Caso{true, nullptr, "Panadería Central Ltda"},
                        Caso{false, "Se generó error en el Método Fotografias", ""}}) {
    SCOPED_TRACE(c.inalcanzable ? "unreachable" : "failed read");
    h.messages.clear();
    if (c.inalcanzable) {
      conexionImg().texto =
          "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=127.0.0.1;PORT=1;DATABASE=banco;UID=x;PWD=y;";
    } else {
      conexionImg().texto = db().imageBankText();
      bank().execute("RENAME TABLE bco_img TO bco_img_aparte");
      bank().execute("CREATE VIEW bco_img AS SELECT id, img_nom FROM bco_img_aparte");
    }
    h.script("FRMVERPED", [&](Form& v) {
      EXPECT_EQ(v.grid("TABTEXT").rows(), 4);
      EXPECT_EQ(v.get<Image>("ImgFot1").picture(), "");
      EXPECT_EQ(v.text("TxtCli").text(), c.cliente);
    });
    abrir(60, 601);
    EXPECT_EQ(h.pendingScripts(), 0);
    if (!c.mensaje) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind(c.mensaje, 0), 0u) << h.messages[0].text;
    }
  }
}

TEST_F(FrmVerPedTest, OtherLinesShareTheDeliveryAndShowWhatTheyHave) {
  struct Caso {
    long long cab, det;
    const char* cliente;
    const char* empresa;
  };
  for (const Caso& c :
       {Caso{60, 602, "Panadería Central Ltda", "Transportes Sur"}, Caso{61, 611, "", "Propia"}}) {
    SCOPED_TRACE(c.det);
    h.script("FRMVERPED", [&](Form& v) {
      EXPECT_EQ(v.grid("TABTEXT").rows(), 0);
      // An image id the bank does not hold shows no picture.
      EXPECT_EQ(v.get<Image>("ImgFot1").picture(), "");
      EXPECT_EQ(v.text("TxtCli").text(), c.cliente);
      EXPECT_EQ(v.text("TxtEmp").text(), c.empresa);
      // A picture without a file still opens the viewer, on an empty path.
      linkageFoto().ruta = "antes";
      const auto vistas = h.count("FRMFOTO");
      hl::dblClick(v, "ImgFot1");
      EXPECT_EQ(h.count("FRMFOTO"), vistas + 1);
      EXPECT_EQ(linkageFoto().ruta.trimmed(), "");
    });
    abrir(c.cab, c.det);
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  }
}

// The line's details and photographs are found by the line alone; the
// header id chooses only the delivery data.
TEST_F(FrmVerPedTest, TheLineIsFoundByItsIdAndTheDeliveryByTheHeader) {
  h.script("FRMVERPED", [&](Form& v) {
    EXPECT_EQ(v.grid("TABTEXT").rows(), 4);
    EXPECT_EQ(std::filesystem::path(v.get<Image>("ImgFot2").picture()).filename(), "torta2.jpg");
    EXPECT_EQ(v.text("TxtEmp").text(), "Propia");
  });
  abrir(61, 601);
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

TEST_F(FrmVerPedTest, ThePhotoViewerShowsAReadableFileOnly) {
  const std::filesystem::path foto = folder() / "torta.jpg";
  std::ofstream(foto) << "imagen";
  struct Caso {
    std::string ruta, mostrada;
    std::size_t mensajes;
  };
  for (const Caso& c : {Caso{foto.string(), foto.string(), 0},
                        Caso{(folder() / "no-existe.jpg").string(), "", 1}, Caso{"", "", 0}}) {
    SCOPED_TRACE(c.ruta);
    h.messages.clear();
    linkageFoto().ruta = c.ruta;
    auto r = h.open("FRMFOTO", "PLANTDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(r.form->get<Image>("foto").picture(), c.mostrada);
    ASSERT_EQ(h.messages.size(), c.mensajes);
    if (c.mensajes) {
      EXPECT_EQ(h.messages[0].text, "No se puede mostrar la imagen");
    }
    r.form->close();
  }
}

}  // namespace
}  // namespace teskal::plant
