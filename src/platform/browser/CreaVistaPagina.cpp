#include "platform/browser/CreaVistaPagina.h"

#include "platform/base/Plugins.h"
#include "platform/browser/VistaPagina.h"

#include <QWidget>

#include <utility>

namespace {

CreadorVistaPagina& instalado()
{
    static CreadorVistaPagina creador = [](QWidget* padre) { return CreaVistaDelPlugin(padre); };
    return creador;
}

}

VistaPagina* CreaVistaDelPlugin(QWidget* padre, const QString& carpeta)
{
    FabricaVistaPagina& fabrica = PluginDe<FabricaVistaPagina>(QStringLiteral(ESCANEO_PLUGIN_VISTA), carpeta,
                                                               QStringLiteral("el visor de páginas"));
    // The view draws through OpenGL, so a window already on screen gets a new
    // native window as the view is made. Given a position of its own, the
    // window manager puts that one where the window was instead of placing it
    // as a new window.
    if (QWidget* ventana = padre ? padre->window() : nullptr; ventana && ventana->testAttribute(Qt::WA_WState_Created))
        ventana->move(ventana->pos());
    return fabrica.CreaVista(padre);
}

CreadorVistaPagina instalaCreadorVistaPagina(CreadorVistaPagina nuevo)
{
    return std::exchange(instalado(), std::move(nuevo));
}

VistaPagina* CreaVistaPagina(QWidget* padre)
{
    return instalado()(padre);
}
