/*
 * Drives the scanning window through its grid click, page writing and image assignment, and checks
 * what each leaves behind: the fields and labels filled, the HTML page written to the temporary
 * folder and shown in the pane, the dialogs recorded in `dialogos`, and the rows in CTROL_ESCANEO.
 * PaginaEnVentana adds readers for the shown address, a named field and the current page.
 * AsignarImagen fills the voucher fields by hand, so the save command has a selection without a
 * grid click. Failure cases install LugaresRechazados or another page view maker, then answer the
 * one resulting dialog with Abortar.
 */
#include "LugaresRechazados.h"
#include "VentanaEnDemo.h"

#include "platform/base/ArchivoSeguro.h"
#include "platform/base/Cp1252.h"
#include "platform/browser/CreaVistaPagina.h"
#include "platform/dialogs/Dialogos.h"
#include "services/Objetos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <optional>

#include <unistd.h>

// The grid selection shows the selected voucher's page in the pane; the
// assignment files an image for it.

class PaginaEnVentana : public VentanaEnDemo {
protected:
    // Gives an empty QUrl while no browser exists, since the pane's view is only made for the
    // first page shown.
    QUrl mostrada() const { return ventana->wbExplorer ? ventana->wbExplorer->Direccion() : QUrl(); }
    QString campo(const char* dataField) const { return ventana->Campo(QLatin1String(dataField))->text(); }
    // The page is read as Cp1252 bytes, so accented text such as "Débito" compares correctly as Qt
    // text.
    QString pagina() const { return DeCp1252(LeeArchivoCompleto(ventana->ArchivoHtmlActual)); }
};

TEST_F(PaginaEnVentana, AClickFillsTheSelectedVoucherAndShowsItsPage)
{
    clic("1001", "FC  000100000012A", "03/03/2025", "factura-0001-00000012.jpg", VistaDeFila::Ventas);
    EXPECT_EQ(ventana->LblFecha->text(), QStringLiteral("03/03/2025"));
    EXPECT_EQ(ventana->LblNombre->text(), QStringLiteral("factura-0001-00000012.jpg"));
    EXPECT_EQ(campo("ImagenFac"), QStringLiteral("factura-0001-00000012.jpg"));
    EXPECT_EQ(campo("ResCuenta"), QStringLiteral("1001"));
    EXPECT_EQ(campo("ResTC"), QStringLiteral("FC  "));
    EXPECT_EQ(campo("ResCpte"), QStringLiteral("000100000012A"));
    EXPECT_EQ(ventana->RutaTemporal, carpetaTemporal);
    EXPECT_TRUE(QFileInfo(ventana->ArchivoHtmlActual).fileName().startsWith(QStringLiteral("FC0001A")));
    EXPECT_TRUE(QFileInfo::exists(carpetaTemporal + QStringLiteral("Style_Vantrelo.css")));
    EXPECT_TRUE(pagina().contains(QStringLiteral("Vendedor:")));
    EXPECT_TRUE(pagina().contains(QStringLiteral("src=\"file://") + carpetaEscaneo.chopped(1)));
    EXPECT_EQ(mostrada(), QUrl::fromLocalFile(ventana->ArchivoHtmlActual));
    EXPECT_TRUE(dialogos->avisos.empty());
}

TEST_F(PaginaEnVentana, TheViewOfTheRowChoosesTheWriterAndTheTypeOnlyForRegisterRows)
{
    // A purchases-view row writes the supplier's page, which lacks the seller line of a sales
    // page.
    clic("2001", "FCC 000400001520A", "27/02/2025", "", VistaDeFila::Compras);
    EXPECT_TRUE(pagina().contains(QStringLiteral("Papelera del Sur S.A.")));
    EXPECT_FALSE(pagina().contains(QStringLiteral("Vendedor:")));
    // A debit note from the sales side shows its header ...
    clic("1002", "ND  000100000002A", "11/03/2025", "nota-debito-0002.jpg", VistaDeFila::Ventas);
    EXPECT_TRUE(pagina().contains(QStringLiteral("Sr/s.:")));
    // ... while a register row goes by the type list, to the purchase side.
    clic("1002", "ND  000100000002A", "11/03/2025", "nota-debito-0002.jpg");
    EXPECT_FALSE(pagina().contains(QStringLiteral("Sr/s.:")));
    EXPECT_TRUE(pagina().contains(QStringLiteral("Nota de Débito - 000100000002 A")));
}

TEST_F(PaginaEnVentana, AnEmptyRowChangesTheFieldsButShowsNothingNew)
{
    clic("1001", "FC  000100000012A", "03/03/2025", "factura-0001-00000012.jpg", VistaDeFila::Ventas);
    const QString mostrada = ventana->ArchivoHtmlActual;
    // An all-empty row clears the labels and fields but writes no new page, so ArchivoHtmlActual
    // keeps the invoice's file.
    clic("", "", "", "");
    EXPECT_EQ(ventana->LblNombre->text(), QString());
    EXPECT_EQ(campo("ResCuenta"), QString());
    EXPECT_EQ(campo("ResCpte"), QString());
    EXPECT_EQ(ventana->ArchivoHtmlActual, mostrada);
}

TEST_F(PaginaEnVentana, ABlankPaneGetsItsOwnNameAndNoFile)
{
    ventana->CrearTempNew();
    EXPECT_TRUE(QFileInfo(ventana->ArchivoHtmlActual).fileName().startsWith(u'C'));
    EXPECT_FALSE(QFileInfo::exists(ventana->ArchivoHtmlActual));
    EXPECT_EQ(mostrada(), QUrl(QStringLiteral("about:blank")));
}

// A page that cannot be written (another's folder in place of this user's
// own and of the one taken instead) or shown (no browser) is told, never a
// blank pane without a word.
TEST_F(PaginaEnVentana, APageThatCannotBeWrittenOrShownIsTold)
{
    // This is the user's own folder in the temporary folder, named with the effective uid. Under
    // LugaresRechazados it is a link, and the failure message must name it.
    const QString propia = carpetaTemporal + QStringLiteral("escaneo-%1").arg(::geteuid());
    const QString ajena = dir.filePath(QStringLiteral("ajena"));
    // Held in an optional so the first case keeps its links through its click, and the loop can
    // drop them before the next case.
    std::optional<LugaresRechazados> rechazados;
    // Each case pairs one way to fail with the text that the single dialog's message must contain.
    const struct {
        std::function<void()> prepara;
        QString motivo;
    } casos[] = {{[&] { rechazados.emplace(carpetaTemporal, dir.path()); }, propia + QStringLiteral(" (es un enlace")},
                 {[&] { instalaCreadorVistaPagina([&](QWidget* padre) { return CreaVistaDelPlugin(padre, ajena); }); },
                  QStringLiteral("(429)")}};
    for (const auto& c : casos) {
        // A fresh window has no browser yet, so each case's first page makes its view with
        // whatever maker is installed at that moment.
        ventana = std::make_unique<FrmEscaneo>();
        dialogos->avisos.clear();
        // Removes the previous case's links and restores the moved entries before the next case is
        // prepared.
        rechazados.reset();
        c.prepara();
        dialogos->responde(Resultado::Abortar);
        clic("1001", "FC  000100000012A", "03/03/2025", "", VistaDeFila::Ventas);
        ASSERT_EQ(dialogos->avisos.size(), 1u) << c.motivo.toStdString();
        EXPECT_TRUE(dialogos->avisos[0].mensaje.contains(c.motivo)) << dialogos->avisos[0].mensaje.toStdString();
        EXPECT_TRUE(dialogos->avisos[0].titulo.contains(QStringLiteral("Mostrar")));
    }
    rechazados.reset();
    // Once the links are gone, `ajena` must still be empty: nothing was written through a link or
    // by the plugin view pointed at it.
    EXPECT_EQ(QDir(ajena).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// The real browser, loaded for the first page, shows it in the voucher tab.
TEST_F(PaginaEnVentana, TheFirstPageLoadsTheBrowserIntoTheVoucherTab)
{
    // Loads the built plugin for this click only; the returned previous maker is reinstalled right
    // after.
    const CreadorVistaPagina anterior = instalaCreadorVistaPagina(
        [](QWidget* padre) { return CreaVistaDelPlugin(padre, QStringLiteral(ESCANEO_BINARY_DIR)); });
    ventana->show();
    // No view exists before the first page. The click must create it inside the tab at index 1.
    EXPECT_EQ(ventana->wbExplorer, nullptr);
    clic("1002", "FC  000100000013A", "05/03/2025", "", VistaDeFila::Ventas);
    instalaCreadorVistaPagina(anterior);
    ASSERT_NE(ventana->wbExplorer, nullptr);
    EXPECT_EQ(ventana->wbExplorer->parentWidget(), ventana->SSTab1->widget(1));
    EXPECT_EQ(mostrada(), QUrl::fromLocalFile(ventana->ArchivoHtmlActual));
    EXPECT_TRUE(pagina().contains(QStringLiteral("Distribuidora Norte SRL")));
    EXPECT_TRUE(pagina().contains(QStringLiteral("Tornillo hexagonal 1/2\" x 2")));
    EXPECT_TRUE(dialogos->avisos.empty());
}

// The browser sets up its drawing, for which Qt gives the window on screen a
// new native window, while it is made: left to the event loop, that of the
// dialog of a failed first page, it would leave the dialog under the window.
// The window, given a position of its own, is made anew where it was.
TEST_F(PaginaEnVentana, TheBrowserIsSetUpBeforeTheFirstPageFailsWithTheWindowInPlace)
{
    const CreadorVistaPagina anterior = instalaCreadorVistaPagina(
        [](QWidget* padre) { return CreaVistaDelPlugin(padre, QStringLiteral(ESCANEO_BINARY_DIR)); });
    ventana->show();
    // Kept so the test can show that remaking the native window left the window where it was.
    const QPoint donde = ventana->pos();
    {
        // The links exist only for the click, so the first page fails and its dialog is answered
        // with Abortar.
        const LugaresRechazados rechazados(carpetaTemporal, dir.path());
        dialogos->responde(Resultado::Abortar);
        clic("1002", "FC  000100000013A", "05/03/2025", "", VistaDeFila::Ventas);
    }
    instalaCreadorVistaPagina(anterior);
    ASSERT_EQ(dialogos->avisos.size(), 1u);
    ASSERT_NE(ventana->wbExplorer, nullptr);
    // No event loop has run since the click; the engine's widget is in place.
    const auto* motor = ventana->wbExplorer->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(motor, nullptr);
    // A focus proxy that is already set shows the browser finished its setup while it was being
    // made.
    EXPECT_NE(motor->focusProxy(), nullptr);
    // WA_Moved marks the position as set explicitly, which lets the remade window keep `donde`.
    EXPECT_TRUE(ventana->testAttribute(Qt::WA_Moved));
    EXPECT_EQ(ventana->pos(), donde);
}

class AsignarImagen : public PaginaEnVentana {
protected:
    // Fills the voucher fields as a grid click would, for account 1001 and FC  000100000012A.
    // `nombre` goes to the label and `ruta` to the image path field.
    void selecciona(const QString& nombre, const QString& ruta)
    {
        ventana->Campo(QStringLiteral("ResCuenta"))->setText(QStringLiteral("1001"));
        ventana->Campo(QStringLiteral("ResTC"))->setText(QStringLiteral("FC  "));
        ventana->Campo(QStringLiteral("ResCpte"))->setText(QStringLiteral("000100000012A"));
        ventana->LblNombre->setText(nombre);
        ventana->Campo(QStringLiteral("ImagenFac"))->setText(ruta);
    }
    // Cpte holds the type, padded to four characters, followed by the number.
    long filas() { return cuenta(QStringLiteral("CTROL_ESCANEO WHERE Cuenta='1001' AND Cpte='FC  000100000012A'")); }
};

TEST_F(AsignarImagen, ThePickerFillsPathAndLabelAndCancellingEmptiesThem)
{
    // Two picker answers used in order: a path for the first click, then an empty string, meaning
    // cancel, for the second.
    dialogos->responde(QStringLiteral("/home/u/foto.jpg")).responde(QString());
    ventana->CmdImagen_Click();
    EXPECT_EQ(campo("ImagenFac"), QStringLiteral("/home/u/foto.jpg"));
    EXPECT_EQ(ventana->LblNombre->text(), QStringLiteral("/home/u/foto.jpg"));
    ASSERT_EQ(dialogos->avisos.size(), 1u);
    EXPECT_EQ(dialogos->avisos[0].tipo, QStringLiteral("AbrirArchivo"));
    EXPECT_EQ(dialogos->avisos[0].titulo, QStringLiteral("Selección del Archivo"));
    EXPECT_TRUE(dialogos->avisos[0].mensaje.startsWith(QStringLiteral("Archivos Jpg|*.jpg|")));
    // The picker starts in the program's folder, passed as the first column value.
    EXPECT_EQ(dialogos->avisos[0].columnas.value(0), ObjSistema().CarpetaPrograma());
    ventana->CmdImagen_Click();
    EXPECT_EQ(campo("ImagenFac"), QString());
    EXPECT_EQ(ventana->LblNombre->text(), QString());
}

TEST_F(AsignarImagen, AVoucherMustBeSelected)
{
    const long antes = cuenta(QStringLiteral("CTROL_ESCANEO"));
    ventana->Campo(QStringLiteral("ImagenFac"))->setText(QStringLiteral("/home/u/foto.jpg"));
    ventana->cmdGuardaCambio_Click();
    ASSERT_EQ(dialogos->avisos.size(), 1u);
    EXPECT_EQ(dialogos->avisos[0].mensaje, QStringLiteral("Debe seleccionar al menos un comprobante!!!"));
    EXPECT_EQ(cuenta(QStringLiteral("CTROL_ESCANEO")), antes);
}

TEST_F(AsignarImagen, ATypedPathIsCopiedInAndFiledBesideTheVoucherOtherScans)
{
    // A file outside the scan folder, with a space in its name, to check that it is copied in and
    // encoded on the page.
    const QString afuera = dir.filePath(QStringLiteral("foto de obra.jpg"));
    EscribeArchivoCompleto(afuera, "jpeg");
    selecciona(QStringLiteral("factura-0001-00000012.jpg"), afuera);
    const long antes = filas();
    dialogos->responde(Resultado::Si);
    ventana->cmdGuardaCambio_Click();
    ASSERT_EQ(dialogos->avisos.size(), 1u);
    EXPECT_EQ(dialogos->avisos[0].mensaje, QStringLiteral("¿Desea actualizar el registro con los datos ingresados?\r\n") + afuera);
    EXPECT_EQ(dialogos->avisos[0].botones, 68);
    // The copy lands in the scan folder under its own name, with its bytes unchanged.
    EXPECT_EQ(LeeArchivoCompleto(carpetaEscaneo + QStringLiteral("foto de obra.jpg")), "jpeg");
    EXPECT_EQ(filas(), antes + 1);
    EXPECT_EQ(cuenta(QStringLiteral("CTROL_ESCANEO WHERE NombreArchivo='foto de obra.jpg' AND RutaArchivo='%1' "
                                    "AND Usuario='demo' AND ActualizadoPor='demo'")
                         .arg(carpetaEscaneo)),
              1);
    // The voucher's earlier scan row is kept rather than replaced.
    EXPECT_EQ(cuenta(QStringLiteral("CTROL_ESCANEO WHERE NombreArchivo='factura-0001-00000012.jpg'")), 1);
    // The wait window is shown, updated and closed, in that order.
    EXPECT_EQ(dialogos->espera, (std::vector<QString>{QStringLiteral("Muestra:Actualizando..."),
                                                      QStringLiteral("Actualiza:Actualizando"), QStringLiteral("Cierra")}));
    // The page now shows both images.
    clic("1001", "FC  000100000012A", "03/03/2025", "", VistaDeFila::Ventas);
    EXPECT_EQ(pagina().count(QStringLiteral("<img ")), 2);
    // The space appears as %20 in the image link.
    EXPECT_TRUE(pagina().contains(QStringLiteral("/SCAN/foto%20de%20obra.jpg\"")));
}

TEST_F(AsignarImagen, AnsweringNoOrNamingAMissingFileChangesNothing)
{
    const long antes = filas();
    // A bare name is looked up in the scan folder, where no such file exists.
    selecciona(QStringLiteral("no-esta.jpg"), QStringLiteral("no-esta.jpg"));
    dialogos->responde(Resultado::No);
    ventana->cmdGuardaCambio_Click();
    // Answering No ends the save after the question alone.
    EXPECT_EQ(dialogos->avisos.size(), 1u);
    dialogos->responde(Resultado::Si);
    ventana->cmdGuardaCambio_Click();
    // Answering Yes adds the question and then the missing-file message, making three dialogs in
    // all.
    ASSERT_EQ(dialogos->avisos.size(), 3u);
    EXPECT_EQ(dialogos->avisos[2].mensaje,
              QStringLiteral("El archivo no-esta.jpg no esta en la carpeta de escaneos.\r\nNo se guardaron los cambios."));
    EXPECT_EQ(dialogos->avisos[2].botones, 16);
    EXPECT_EQ(dialogos->avisos[2].titulo, QStringLiteral("Aviso al Operador"));
    // The wait window is closed even though nothing was saved.
    EXPECT_EQ(dialogos->espera.back(), QStringLiteral("Cierra"));
    EXPECT_EQ(filas(), antes);
}

TEST_F(AsignarImagen, ADatabaseErrorIsShownAfterTheWaitWindowCloses)
{
    EscribeArchivoCompleto(carpetaEscaneo + QStringLiteral("hoja.jpg"), "jpeg");
    // A SQLite trigger makes every insert into CTROL_ESCANEO fail with a known text.
    ejecuta(QStringLiteral("CREATE TRIGGER bloquea BEFORE INSERT ON CTROL_ESCANEO "
                           "BEGIN SELECT RAISE(ABORT, 'registro bloqueado'); END"));
    // The file already sits in the scan folder, so the save goes as far as the insert.
    selecciona(QString(), QStringLiteral("hoja.jpg"));
    dialogos->responde(Resultado::Si);
    ventana->cmdGuardaCambio_Click();
    // First comes the question, then the error carrying the trigger's text, with an empty title.
    ASSERT_EQ(dialogos->avisos.size(), 2u);
    EXPECT_TRUE(dialogos->avisos[1].mensaje.contains(QStringLiteral("registro bloqueado")));
    EXPECT_EQ(dialogos->avisos[1].titulo, QString());
    EXPECT_EQ(dialogos->espera.at(2), QStringLiteral("Cierra"));
}
