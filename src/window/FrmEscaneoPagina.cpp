/*
 * Fills FrmEscaneo's voucher pane from the search grid, and assigns image files to vouchers. A
 * grid click copies the row's cells into the result fields. When those fields name a voucher,
 * MuestraSeleccion blanks the pane, makes the browser if needed, and has Mostrar write and show
 * that voucher's page under ArchivoHtmlActual. CmdImagen_Click picks an image file.
 * cmdGuardaCambio_Click confirms it, brings it into the scan folder and registers it against the
 * voucher named in the Res fields.
 */
#include "window/FrmEscaneo.h"

#include "platform/base/GuardaErrores.h"
#include "platform/dialogs/Dialogos.h"
#include "scanning/AsignacionImagen.h"
#include "scanning/RegistroEscaneos.h"
#include "scanning/SeleccionGrilla.h"
#include "services/Configuracion.h"
#include "services/Modulo.h"
#include "services/Objetos.h"
#include "services/ServiciosArchivo.h"
#include "voucherweb/PaginaActual.h"
#include "window/EsperaRegistro.h"
#include "window/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>

// The voucher pane and what fills it: the grid selection, the page of the
// selected voucher and the assignment of an image file to it.

namespace {

const QString TituloAviso = QStringLiteral("Aviso al Operador");
const QString FiltroImagenes = QStringLiteral("Archivos Jpg|*.jpg|Archivos Bmp|*.bmp|Archivos Gif|*.gif|"
                                              "Archivos de íconos|*.ico|Todos los Archivos|*.*");

}

void FrmEscaneo::CrearTempNew()
{
    ::CrearTempNew(RutaTemporal, ArchivoHtmlActual);
    // Navigating to an empty path shows a blank page.
    NavegaArchivo(QString());
}

void FrmEscaneo::Mostrar(const QString& iTc, const QString& iSucursal, const QString& iNumero, const QString& iLetra,
                         bool EsVenta, const QString& Cuenta, std::optional<bool> UsaVMvCpte)
{
    ::Mostrar(RutaTemporal, ArchivoHtmlActual, iTc, iSucursal, iNumero, iLetra, EsVenta, Cuenta, UsaVMvCpte);
    // Shows the page name that the free Mostrar left in ArchivoHtmlActual.
    NavegaArchivo(ArchivoHtmlActual);
}

void FrmEscaneo::MSFlexGrid1_Click()
{
    const GrillaFlex& grilla = MSFlexGrid1->grilla();
    // An empty grid has no row to read.
    if (grilla.Rows() <= 0)
        return;
    // A click never brings a message: whatever fails is passed over.
    GuardaErrores guarda(politicas::reanudaTodo());
    const int fila = MSFlexGrid1->Row();
    const auto celda = [&](int columna) { return grilla.TextMatrix(fila, columna); };
    SeleccionDeFila seleccion;
    // Column 3 and the row's data pick the voucher. Columns 4 and 5 hold its date and file name,
    // and column 1 its account.
    guarda.paso([&] { seleccion = SeleccionaFila(celda(3), VistaDeFila(grilla.RowData(fila))); });
    guarda.paso([&] { LblFecha->setText(celda(4)); });
    guarda.paso([&] { LblNombre->setText(celda(5)); });
    // ImagenFac takes the label just set, so the file to keep starts as the row's own file.
    guarda.paso([&] { Campo(QStringLiteral("ImagenFac"))->setText(LblNombre->text()); });
    guarda.paso([&] { Campo(QStringLiteral("ResCuenta"))->setText(celda(1)); });
    guarda.paso([&] { Campo(QStringLiteral("ResTC"))->setText(seleccion.ResTC); });
    guarda.paso([&] { Campo(QStringLiteral("ResCpte"))->setText(seleccion.ResCpte); });
    bool vacia = false;
    // If this check itself fails, vacia stays false and the voucher is still shown.
    guarda.paso([&] {
        vacia = Campo(QStringLiteral("ResCuenta"))->text().isEmpty() && Campo(QStringLiteral("ResTC"))->text().isEmpty();
    });
    // A row with neither an account nor a type leaves the pane as it was.
    if (!vacia)
        MuestraSeleccion(seleccion);
}

void FrmEscaneo::MuestraSeleccion(const SeleccionDeFila& seleccion)
{
    // Unlike the rest of the click, a page that cannot be written or shown is
    // told: the pane would otherwise stay blank without a word.
    GuardaErrores guarda(politicas::dialogo(
        [](const Err& e) { return ObjUtilidades().MuestraErrorObjeto(e, 18, QStringLiteral("Mostrar")); }));
    // The fields already name the new voucher: until its page is shown,
    // neither the pane nor the e-mail may hold the one shown before.
    ArchivoHtmlActual.clear();
    if (wbExplorer)
        NavegaArchivo(QString());
    // The browser is made before the page is written, so the page has somewhere to show.
    guarda.paso([&] { Explorador(); });
    guarda.paso([&] { CrearTempNew(); });
    guarda.paso([&] {
        Mostrar(seleccion.tipo, seleccion.sucursal, seleccion.numero, seleccion.letra, seleccion.esVenta,
                Campo(QStringLiteral("ResCuenta"))->text(), seleccion.usaVMvCpte);
    });
}

void FrmEscaneo::CmdImagen_Click()
{
    // Any failure is shown as a plain message and ends the click.
    GuardaErrores guarda([](const Err& e) {
        dialogos().MsgBox(e.Description);
        return Respuesta::Salir;
    });
    guarda.paso([&] {
        // Cancelling empties both: no file chosen is no file kept.
        const QString ruta = dialogos().AbrirArchivo(QStringLiteral("Selección del Archivo"), FiltroImagenes,
                                                     ObjSistema().CarpetaPrograma());
        Campo(QStringLiteral("ImagenFac"))->setText(ruta);
        LblNombre->setText(ruta);
    });
}

void FrmEscaneo::cmdGuardaCambio_Click()
{
    const QString cuenta = Campo(QStringLiteral("ResCuenta"))->text();
    const QString tc = Campo(QStringLiteral("ResTc"))->text();
    const QString cpte = Campo(QStringLiteral("ResCpte"))->text().trimmed();
    // Type and number must both be non-blank; the account may be empty.
    if (tc.trimmed().isEmpty() || cpte.isEmpty()) {
        dialogos().MsgBox(QStringLiteral("Debe seleccionar al menos un comprobante!!!"), Botones::SoloAceptar,
                          QStringLiteral("Aviso al operador"));
        return;
    }
    const QString archivo = ArchivoElegido(LblNombre->text(), Campo(QStringLiteral("ImagenFac"))->text());
    // An empty choice ends the click without a message.
    if (archivo.isEmpty())
        return;
    // The label shows the file about to be kept, and the confirmation names it too.
    LblNombre->setText(archivo);
    if (dialogos().MsgBox(QStringLiteral("¿Desea actualizar el registro con los datos ingresados?\r\n") + archivo,
                          Botones::SiNo + Botones::IconoInformacion, TituloAviso)
        != Resultado::Si)
        return;

    EsperaRegistro trabajo(QStringLiteral("Actualizando..."), QStringLiteral("Actualizando"));
    ArchivoAsignado asignado;
    trabajo.guarda().paso([&] {
        QString aux;
        // The file is brought into the Ruta_Escaneo folder, using the current time and the
        // server's day of the month.
        asignado = TraeAlEscaneo(archivo, Cfg(QStringLiteral("Ruta_Escaneo"), aux), QDateTime::currentDateTime(),
                                 FechaServidor().date().day());
    });
    // A failure that the wait's guard exits on ends the click before anything is registered.
    if (trabajo.guarda().salio())
        return;
    if (!asignado.rechazo.isEmpty()) {
        // A rejection closes the wait window first, then shows the reason as a critical message.
        ObjVentanaEspera().Cierra();
        dialogos().MsgBox(asignado.rechazo, Botones::IconoCritico, TituloAviso);
        return;
    }
    QString error;
    trabajo.guarda().paso([&] {
        ConexionDatos& conexion = ConexionPrincipal();
        bool agregada = false;
        // The voucher is keyed by type and number, and the assignment is recorded under the
        // connection's user.
        error = RegistraAsignacion(conexion, cuenta, ClaveComprobante(tc, cpte), asignado, conexion.Usuario(), agregada);
    });
    // The registration's error text, empty or not, is handed to the wait object to show.
    trabajo.MuestraError(error);
}
