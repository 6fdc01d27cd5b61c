// The reception form: what it shows when it opens, the customer, receiver
// and equipment lookups, the dates it accepts and the photos.
#include "workshop/frmmov.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <regex>
#include <thread>

#include "common/records/lookup_records.h"
#include "platform/forms/grid.h"
#include "platform/forms/server_today.h"
#include "tests/support/barra_menu.h"
#include "workshop/frmmov_fixture.h"
#include "workshop/frmtomafoto.h"

namespace teskal::workshop::testing {
namespace {

TEST_F(FrmMovTest, OpensWithEveryCompanysReasonsTheCompanysPartsAndTheServerDate) {
  // The reasons are read whatever their company.
  root().execute(
      "INSERT INTO taller_motivos (mot_id, empresa, mot_motivo) VALUES (24, 2, 'REVISIÓN')");
  auto f = recepcion();
  EXPECT_EQ(f->caption(), "Movimiento Ingreso a Concesionario");
  // Both dates are the server's day as yyyymmdd, shown as they are held.
  const std::string hoy = valor("SELECT DATE_FORMAT(CURDATE(), '%Y%m%d')");
  for (const char* caja : {"TXT-FECHA", "TXT-FECE"}) {
    EXPECT_EQ(f->text(caja).text(), hoy) << caja;
    EXPECT_EQ(f->text(caja).displayText(), hoy) << caja;
    EXPECT_EQ(f->text(caja).dateValueFormat(), "yyyyMMdd") << caja;
  }
  EXPECT_EQ(f->text("TXT-HORE").text(), "00.00");
  for (const auto& [caja, mascara] :
       {std::pair{"TXT-ANOM", "9999"}, {"TXT-FECG", "9999/99/99"}, {"TXT-HORE", "99.99"}})
    EXPECT_EQ(f->text(caja).editMask(), mascara) << caja;
  const auto& motivos = f->combo("CBO-DESTINO");
  ASSERT_EQ(motivos.listCount(), 4);
  EXPECT_EQ(motivos.listIndex(), -1);
  // The name in 100 characters, then the id in characters 101 to 110.
  const auto entrada = [](const char* nombre, const char* id) {
    return records::Text<100>(nombre).str() + id;
  };
  EXPECT_EQ(motivos.list(0), entrada("COLISIÓN", "0000000023"));
  EXPECT_EQ(motivos.list(2), entrada("MANTENIMIENTO", "0000000021"));
  EXPECT_EQ(motivos.list(3), entrada("REVISIÓN", "0000000024"));
  // Parts of company 1 only, by id, under the header.
  const auto& g = f->grid("TABEPAR");
  ASSERT_EQ(g.rows(), 6);
  EXPECT_EQ(g.textMatrix(0, 3), "Observaciones");
  EXPECT_EQ(g.colWidth(1), 1995);
  EXPECT_EQ(g.textMatrix(1, 0), "41");
  EXPECT_EQ(g.textMatrix(1, 1), "ESPEJOS");
  EXPECT_EQ(g.textMatrix(1, 2), "2");
  EXPECT_EQ(g.textMatrix(5, 1), "PITO");
  // Only the remarks take typing.
  for (int c = 0; c < 3; ++c) EXPECT_FALSE(hl::editCell(*f, "TABEPAR", 1, c, "x")) << c;
  EXPECT_TRUE(hl::editCell(*f, "TABEPAR", 4, 3, "Rayado"));
  EXPECT_FALSE(f->button("CmdCam").enabled());
  // The camera is a picture button with no caption; the three numbers open
  // at 0; the equipment's data takes typing, its id only the lookup.
  EXPECT_EQ(f->button("CmdCam").caption(), "");
  EXPECT_FALSE(f->button("CmdCam").picture().empty());
  for (const char* caja : {"TXT-NITCLI", "TXT-KM", "TXT-NITING"})
    EXPECT_EQ(f->text(caja).text(), "0") << caja;
  for (const char* caja :
       {"TXT-NOMCLI", "TXT-NOMING", "TXT-GRUPO", "TXT-SERIE", "TXT-MARCA", "TXT-MOTOR",
        "TXT-CHASIS", "TXT-COLOR", "TXT-ANOM", "TXT-FECG", "TXT-KMG", "TXT-PLACA", "TXT-REF"})
    EXPECT_FALSE(f->text(caja).readOnly()) << caja;
  EXPECT_TRUE(f->text("TXT-EQID").readOnly());
  EXPECT_FALSE(f->control("CmDDE1").visible());
  // The menus stand on the form's menu bar, where a person finds them.
  for (const char* m : {"MNU-SALVAR", "MNU-SALIR", "MNU-VERLMAE"})
    EXPECT_EQ(teskal::testing::barraDelMenu(f->menu(m)), "CfMenu1") << m;
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(cuenta("taller_movimiento"), "1");
}

TEST_F(FrmMovTest, WithoutAConnectionTheFormClosesWithTheStandardMessage) {
  conexionAdo().texto = userConnectionText(usuario_, "otra clave");
  auto r = h.open("FRMMOV", "REPAIRDESK.DLL");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(r.form && r.form->isOpen());
}

TEST_F(FrmMovTest, CustomerAndReceiverAreLookedUpByTaxId) {
  auto f = recepcion();
  digitar(*f, "TXT-NITCLI", "901245873");
  EXPECT_EQ(f->text("TXT-NOMCLI").text(), "LOGÍSTICA ANDES TRANSPORTES S.A.S.");
  EXPECT_TRUE(h.messages.empty());
  // An unknown customer: told once, the earlier name stays, the focus goes on.
  digitar(*f, "TXT-NITCLI", "123");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "** No existe el Tercero **");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Dato Maestro");
  EXPECT_EQ(h.messages[0].style, forms::mb::kCritical);
  EXPECT_EQ(f->text("TXT-NOMCLI").text(), "LOGÍSTICA ANDES TRANSPORTES S.A.S.");
  EXPECT_EQ(f->focused()->name(), "TXT-QUIEN");
  h.messages.clear();
  // An unknown receiver keeps the focus.
  digitar(*f, "TXT-NITING", "0");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(f->focused()->name(), "TXT-NITING");
  // Leaving it again, unchanged: told again, the focus back again.
  EXPECT_THROW(hl::focus(*f, "TXT-QUIEN"), std::logic_error);
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "** No existe el Tercero **");
  EXPECT_EQ(f->focused()->name(), "TXT-NITING");
  h.messages.clear();
  digitar(*f, "TXT-NITING", "52413987");
  EXPECT_EQ(f->text("TXT-NOMING").text(), "GÓMEZ RESTREPO MARÍA FERNANDA");
}

TEST_F(FrmMovTest, TheMasterSearchFollowsTheBoxAndItsChoiceIsTakenOnReturn) {
  auto f = recepcion();
  h.standIn("SEEKFORM.dll", "SEEKFORM");
  hl::press(*f, forms::vk::kF7);  // no kind yet: nothing
  EXPECT_EQ(h.count("SEEKFORM"), 0);
  hl::focus(*f, "TXT-NITING");
  h.script("SEEKFORM", [](forms::Form& s) {
    EXPECT_EQ(seekformEntrada().tipo.str(), "ING  ");
    seekformSalida().tipo = "ING";
    seekformSalida().nit = 52413987;
    s.close();
  });
  hl::menu(*f, "MNU-VERLMAE");
  EXPECT_EQ(h.count("SEEKFORM"), 1);
  EXPECT_EQ(f->text("TXT-NITING").value().toInt64(), 52413987);
  hl::type(*f, "TXT-KM", "15");  // a change elsewhere forgets the kind
  hl::menu(*f, "MNU-VERLMAE");
  EXPECT_EQ(h.count("SEEKFORM"), 1);
  hl::focus(*f, "TXT-NITCLI");
  hl::chooseIndex(*f, "CBO-DESTINO", 1);  // and so does choosing a reason
  hl::press(*f, forms::vk::kF7);
  EXPECT_EQ(h.count("SEEKFORM"), 1);
}

// The tab order is the order in which the form holds its fields.
TEST_F(FrmMovTest, TheTabOrderIsTheOrderOfTheFields) {
  auto f = recepcion();
  hl::focus(*f, "TXT-HORE");
  for (const char* siguiente : {"TXT-MOTIVO", "TXT-KMG", "TXT-PLACA", "TXT-EQID"}) {
    hl::press(*f, forms::vk::kTab);
    EXPECT_EQ(f->focused()->name(), siguiente);
  }
  hl::focus(*f, "TXT-QEMAIL");
  hl::press(*f, forms::vk::kTab);
  EXPECT_EQ(f->focused()->name(), "TXT-REF");
}

struct CasoEquipo {
  const char* nombre;
  const char* typed;
  const char* id;   // the equipment shown
  const char* ref;  // its product's name
};

// Equipment of every company is searched.
TEST_F(FrmMovTest, EquipmentIsFoundByPlateEngineOrSerialOfAnyCompany) {
  const CasoEquipo casos[] = {
      {"placa", "KLM45E", "31", "MOTOCICLETA 150 CC"},
      {"motor", "MOT-32", "32", "MOTOCICLETA 150 CC"},
      {"serie", "SER-31", "31", "MOTOCICLETA 150 CC"},
      {"otra empresa", "MOT-33", "33", "OTRA MOTO"},
      {"ninguna", "NO-EXISTE", "", ""},
  };
  for (const CasoEquipo& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = recepcion();
    h.answers.push_back(forms::mb::kNo);
    digitar(*f, "TXT-PLACAID", c.typed);
    EXPECT_EQ(f->text("TXT-EQID").text(), c.id);
    if (*c.id) {
      EXPECT_TRUE(h.messages.empty());
      EXPECT_EQ(f->text("TXT-REF").text(), c.ref);
      h.answers.clear();
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text,
                "No Existe registro de Equipo/Vehículo con la identificación dada. Desea crear "
                "uno ?");
      EXPECT_EQ(f->focused()->name(), "TXT-PLACAID");
    }
    h.messages.clear();
    f->close();
  }
  auto f = recepcion();
  digitar(*f, "TXT-PLACAID", "KLM45E");
  EXPECT_EQ(f->text("TXT-GRUPO").text(), "REPARTO");
  EXPECT_EQ(f->text("TXT-FECG").text(), "2025/03/03");
  EXPECT_EQ(f->text("TXT-SERIE").text(), "SER-31");
  EXPECT_TRUE(f->button("CmdCam").enabled());
  digitar(*f, "TXT-PLACAID", "XYZ12F");  // a group without folder: no camera
  EXPECT_EQ(f->text("TXT-EQID").text(), "32");
  EXPECT_FALSE(f->button("CmdCam").enabled());
  // A group is found by its id alone, whichever company's row it is.
  root().execute("UPDATE taller_equipos SET eq_grupo = 13 WHERE eq_id = 32");
  digitar(*f, "TXT-PLACAID", "XYZ12F");
  EXPECT_EQ(f->text("TXT-GRUPO").text(), "AAA OTRA EMPRESA");
  digitar(*f, "TXT-PLACAID", "   ");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Debe digitar un No. de Motor, Placa o Serie del Equipo o vehículo que ingresa");
  EXPECT_EQ(f->focused()->name(), "TXT-PLACAID");
}

// Nothing is read back from the equipment master: leaving the box again
// looks the typed identification up anew, finding what the master saved or
// asking again.
TEST_F(FrmMovTest, AnEquipmentCreatedInItsMasterIsFoundOnTheNextExit) {
  auto f = recepcion();
  digitar(*f, "TXT-PLACAID", "KLM45E");
  for (bool guarda : {false, true}) {
    SCOPED_TRACE(guarda ? "guardado" : "cancelado");
    h.answers.push_back(forms::mb::kYes);
    h.script("FRMEQUIPO", [&](forms::Form& e) {
      EXPECT_EQ(variablesAEnviar().modo.str(), "N");
      if (!guarda) {
        hl::closeBox(e);
        return;
      }
      hl::type(e, "TXT-PLACA", "NUE77A");
      hl::chooseIndex(e, "CBO-GRUPO", 1);       // REPARTO
      hl::chooseIndex(e, "CBO-REFERENCIA", 0);  // M-150
      hl::click(e, "cmd-salvar");
    });
    // The first time from another box; the second the box still holds the
    // plate the master was left without.
    if (!guarda) hl::focus(*f, "TXT-KM");
    digitar(*f, "TXT-PLACAID", "NUE77A");
    EXPECT_EQ(h.pendingScripts(), 0);
    EXPECT_EQ(f->text("TXT-EQID").text(), "31");
    EXPECT_EQ(f->focused()->name(), "TXT-PLACAID");
    h.messages.clear();
    if (!guarda) h.answers.push_back(forms::mb::kNo);
    try {
      hl::focus(*f, "TXT-QUIEN");
    } catch (const std::logic_error&) {  // kept in the box
    }
    if (guarda) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      EXPECT_EQ(f->text("TXT-PLACA").text(), "NUE77A");
      EXPECT_EQ(f->text("TXT-EQID").text(),
                valor("SELECT eq_id FROM taller_equipos WHERE eq_placa = 'NUE77A'"));
      EXPECT_EQ(f->focused()->name(), "TXT-QUIEN");
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text,
                "No Existe registro de Equipo/Vehículo con la identificación dada. Desea crear "
                "uno ?");
      EXPECT_EQ(f->text("TXT-EQID").text(), "31");
      EXPECT_EQ(f->focused()->name(), "TXT-PLACAID");
    }
    h.messages.clear();
  }
}

struct CasoFecha {
  const char* fecha;
  const char* hora;
  const char* paso;      // the step the failure is told under; empty: saved
  const char* guardada;  // mov_fecentrega mov_horentrega; or the refusal after "Error Id. "
};

// The delivery date and time go as typed, unchecked: what the tables cannot
// hold (a day that does not exist, hour 24, 75 minutes) is the database's failure,
// told under the step and naming the box by its caption, with nothing stored
// and the form as typed.
TEST_F(FrmMovTest, DatesAndTimesAreTakenAsTypedAndTheDatabaseRefusesWhatItCannotHold) {
  const CasoFecha casos[] = {
      {"2024/02/29", "09.30", "", "2024-02-29 09:30:00"},
      {"20240229", "14.05", "", "2024-02-29 14:05:00"},
      // The hour's point is the mask's: the box puts it in.
      {"20240301", "1730", "", "2024-03-01 17:30:00"},
      {"2024/03/01", "24.00", "Almac fecha real ent",
       "El valor del campo \"Posible Entrega\" no es válido"},
      {"2023/02/29", "09.30", "Almac Cab mov_fecent",
       "El valor del campo \"Fecha de Posible Entrega\" no es válido"},
      {"20270231", "09.30", "Almac Cab mov_fecent",
       "El valor del campo \"Fecha de Posible Entrega\" no es válido"},
      {"2024/04/31", "09.30", "Almac Cab mov_fecent",
       "El valor del campo \"Fecha de Posible Entrega\" no es válido"},
      {"2024/03/01", "10.75", "Almac Cab mov_horent",
       "El valor del campo \"Hora de Posible Entrega\" no es válido"},
  };
  for (const CasoFecha& c : casos) {
    SCOPED_TRACE(std::string(c.fecha) + " " + c.hora);
    auto f = recepcion();
    preparar(*f);
    hl::type(*f, "TXT-FECE", c.fecha);
    hl::type(*f, "TXT-HORE", c.hora);
    const std::string antes = contador();
    if (!*c.paso) h.answers.push_back(forms::mb::kNo);
    hl::click(*f, "cmd-salvar");
    ASSERT_EQ(h.messages.size(), 1u);
    if (*c.paso) {
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
      EXPECT_EQ(h.messages[0].text, "Se generó error en el Método " +
                                        records::Text<20>(c.paso).str() + "-  Error Id. " +
                                        c.guardada);
      EXPECT_EQ(contador(), antes);
      EXPECT_EQ(f->text("TXT-MOTIVO").text(), "Ruido en la transmisión");
    } else {
      EXPECT_EQ(valor("SELECT CONCAT(mov_fecentrega, ' ', mov_horentrega) FROM "
                      "taller_movimiento WHERE empresa = 1 AND mov_id = ?",
                      {std::stoll(antes)}),
                c.guardada);
    }
    h.messages.clear();
    f->close();
  }
}

TEST(NombreFoto, FolderPrefixSlotDateAndTime) {
  EXPECT_EQ(nombreFoto("/fotos/motos", "ABC123", "_2", 20240215, 14302512),
            "/fotos/motos/ABC123_2_2024021514302512.BMP");
  EXPECT_EQ(nombreFoto("/fotos/motos/   ", "AB C1  ", "_5", 20240215, 1),
            "/fotos/motos/AB C1_5_2024021500000001.BMP");
}

TEST_F(FrmMovTest, PhotosTakenWithTheCameraOrChosenGoToTheirSlots) {
  auto f = recepcion();
  digitar(*f, "TXT-PLACAID", "KLM45E");
  hl::click(*f, "Img3");
  EXPECT_EQ(f->image("Img3").backColor(), f->label("colSelFoto").backColor());
  EXPECT_EQ(f->image("Img1").backColor(), f->label("colNoSelFoto").backColor());
  // The dialog's one button is a picture without caption.
  h.script("FRMTOMAFOTO", [](forms::Form& d) {
    EXPECT_EQ(d.button("CmdCam").caption(), "");
    EXPECT_FALSE(d.button("CmdCam").picture().empty());
    hl::click(d, "CmdCam");
  });
  hl::click(*f, "CmdCam");
  EXPECT_TRUE(h.messages.empty());
  const std::string foto = f->image("Img3").picture();
  const std::string carpeta = fotos_.string() + "/";
  ASSERT_EQ(foto.substr(0, carpeta.size()), carpeta);
  EXPECT_TRUE(std::regex_match(foto.substr(carpeta.size()), std::regex("KLM45E_3_[0-9]{16}\\.BMP")))
      << foto;
  EXPECT_TRUE(std::filesystem::exists(foto));
  // Closed without a photo, or the camera failing: the slot empties (its
  // file stays), nothing more is said.
  h.script("FRMTOMAFOTO", [](forms::Form& d) { hl::closeBox(d); });
  hl::click(*f, "CmdCam");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->image("Img3").picture(), "");
  EXPECT_TRUE(std::filesystem::exists(foto));
  camaraFunciona_ = false;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a name of its own
  h.script("FRMTOMAFOTO", [](forms::Form& d) {
    hl::click(d, "CmdCam");
    hl::closeBox(d);
  });
  hl::click(*f, "CmdCam");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "La cámara no respondió");
  EXPECT_EQ(f->image("Img3").picture(), "");
  h.messages.clear();
  // A JPG chosen by double click; a cancelled choice changes nothing; a path
  // is taken whole, whatever its length.
  h.files.push_back("/fotos/cliente/frente.jpg");
  hl::dblClick(*f, "Img2");
  EXPECT_EQ(f->image("Img2").picture(), "/fotos/cliente/frente.jpg");
  EXPECT_EQ(h.dialogs.back().title, "Archivos de fotografía");
  EXPECT_EQ(h.dialogs.back().filter, "Archivos de Imagen (jpg)|*.jpg");
  EXPECT_EQ(h.dialogs.back().fileName, "");
  h.files.push_back("");
  hl::dblClick(*f, "Img2");
  EXPECT_EQ(f->image("Img2").picture(), "/fotos/cliente/frente.jpg");
  const std::string larga = "/fotos/" + std::string(1090, 'a') + ".jpg";
  h.files.push_back(larga);
  hl::dblClick(*f, "Img4");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->image("Img4").picture(), larga);
  // Each dialog starts on what the one before handed back, whichever slot it
  // is opened for: after a choice the file chosen, selected, in its folder;
  // after a cancel nothing.
  h.files.push_back("/fotos/taller/motor.jpg");
  hl::dblClick(*f, "Img5");
  h.files.push_back("");
  hl::dblClick(*f, "Img1");
  h.files.push_back("");
  hl::dblClick(*f, "Img3");
  ASSERT_EQ(h.dialogs.size(), 6u);
  EXPECT_EQ(h.dialogs[1].fileName, "/fotos/cliente/frente.jpg");
  EXPECT_EQ(h.dialogs[1].folder, "/fotos/cliente");
  EXPECT_EQ(h.dialogs[2].fileName, "");
  EXPECT_EQ(h.dialogs[3].fileName, larga);
  EXPECT_EQ(h.dialogs[4].fileName, "/fotos/taller/motor.jpg");
  EXPECT_EQ(h.dialogs[5].fileName, "");
  EXPECT_EQ(f->image("Img5").picture(), "/fotos/taller/motor.jpg");
  EXPECT_EQ(f->image("Img1").picture(), "");
  // The path longer than the order's column is the save's to refuse, under
  // its slot's step, storing nothing and keeping the slots.
  preparar(*f);
  const std::string antes = contador();
  hl::click(*f, "cmd-salvar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método Almac Img4          -  Error Id. El texto del campo "
            "\"Foto4\" es más largo de lo que admite");
  EXPECT_EQ(contador(), antes);
  EXPECT_EQ(cuenta("taller_movimiento"), "1");
  EXPECT_EQ(f->image("Img4").picture(), larga);
}

// The photo's name carries the server's legal day and time, whatever the
// machine's clock says; its year is "20" and the year's last two digits.
TEST_F(FrmMovTest, APhotosNameCarriesTheServersLegalDayAndTime) {
  struct Vuelta {
    ~Vuelta() { forms::followServerClock(std::time(nullptr)); }
  } vuelta;
  const struct {
    int anio, mes, dia, hora, minuto;  // UTC
    const char* marca;                 // Bogotá: yyyymmddhhmm
  } casos[] = {{2031, 1, 1, 4, 50, "203012312350"}, {2105, 3, 1, 17, 5, "200503011205"}};
  auto f = recepcion();
  digitar(*f, "TXT-PLACAID", "KLM45E");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.marca);
    std::tm utc{};
    utc.tm_year = c.anio - 1900;
    utc.tm_mon = c.mes - 1;
    utc.tm_mday = c.dia;
    utc.tm_hour = c.hora;
    utc.tm_min = c.minuto;
    forms::followServerClock(timegm(&utc));
    h.script("FRMTOMAFOTO", [](forms::Form& d) { hl::click(d, "CmdCam"); });
    hl::click(*f, "CmdCam");
    const std::string foto = f->image("Img1").picture();
    EXPECT_TRUE(std::regex_match(std::filesystem::path(foto).filename().string(),
                                 std::regex(std::string("KLM45E_1_") + c.marca + "[0-9]{4}\\.BMP")))
        << foto;
  }
}

}  // namespace
}  // namespace teskal::workshop::testing
