#include "platform/data/ConexionDatos.h"

#include "support/ComoRaiz.h"
#include "support/FreeTdsDePrueba.h"
#include "support/ParteReal.h"
#include "support/SqlServerDePrueba.h"

#include <gtest/gtest.h>

namespace {

// Where the real FreeTDS goes with the server text the engine is given.
class FreeTds : public ::testing::Test {
protected:
    void SetUp() override { EXIGE_PARTE_REAL(freeTds.falta().isEmpty(), freeTds.falta().toStdString()); }

    // Database and user are fixed, so only the server text and the password differ between cases.
    // The returned text is the failure reason, because the connection must not succeed.
    QString conecta(const QString& servidor, const QString& clave = QStringLiteral("clave"))
    {
        ConexionDatos cn;
        cn.setServidor(servidor);
        cn.setBaseDatos(QStringLiteral("Contab"));
        cn.setUsuario(QStringLiteral("operador"));
        cn.setPassword(clave);
        cn.Conecta(false, 3, QString(), true, true);
        EXPECT_FALSE(cn.EstaConectado()) << "the stand-in lets no one in";
        return cn.ErrorConexion();
    }

    FreeTdsDePrueba freeTds;
};

}  // namespace

TEST_F(FreeTds, EachFormOfTheServerTextReachesItsPort)
{
    if (RepetidaEnRedPropia())
        return;
    // Ports 1433, 14330 and the SQLEXPRESS one listen. The first list ties the instance name
    // SQLEXPRESS to that port for browser queries.
    SqlServerDePrueba servidor({{QStringLiteral("SQLEXPRESS"), PuertoSqlExpress}}, {1433, 14330, PuertoSqlExpress});
    ASSERT_TRUE(servidor.disponible()) << servidor.motivo().toStdString();
    struct Caso {
        const char* servidor;
        int puerto;
        bool preguntaAlBrowser;
    };
    // A port given wins over the instance's, as with Microsoft's own clients.
    const Caso casos[] = {{"127.0.0.1", 1433, false},
                          {"127.0.0.1,14330", 14330, false},
                          {"127.0.0.1:14330", 14330, false},
                          {"127.0.0.1\\SQLEXPRESS", PuertoSqlExpress, true},
                          {"127.0.0.1\\SQLEXPRESS,14330", 14330, false}};
    for (const Caso& caso : casos) {
        // The count is taken before each connect, so the difference belongs to this case alone.
        // Only the bare instance form asks the browser, because "\\SQLEXPRESS,14330" already names
        // its port.
        const size_t preguntas = servidor.preguntasAlBrowser().size();
        conecta(QString::fromLatin1(caso.servidor));
        // An empty result means no login reached any listening port.
        const auto llegada = servidor.siguiente();
        ASSERT_TRUE(llegada) << caso.servidor;
        EXPECT_EQ(llegada->puerto, caso.puerto) << caso.servidor;
        EXPECT_EQ(servidor.preguntasAlBrowser().size() - preguntas, caso.preguntaAlBrowser ? 1u : 0u)
            << caso.servidor;
    }
}

TEST_F(FreeTds, APasswordReachesTheDriverWholeOrIsRefusedNamingItsKey)
{
    if (RepetidaEnRedPropia())
        return;
    SqlServerDePrueba servidor({}, {1433});
    ASSERT_TRUE(servidor.disponible()) << servidor.motivo().toStdString();
    // Separators, braces, surrounding blanks and the empty password must each arrive exactly as
    // given, with user operador.
    for (const char* clave : {"llave", "a;b", "ab}c", "ab}", "{ab", "{a;b", "  con blancos  ", " {a}", "a}b{c", ""}) {
        conecta(QStringLiteral("127.0.0.1"), QString::fromLatin1(clave));
        const auto llegada = servidor.siguiente();
        ASSERT_TRUE(llegada && llegada->clave) << clave;
        EXPECT_EQ(llegada->clave->toStdString(), clave);
        EXPECT_EQ(llegada->usuario, QStringLiteral("operador"));
    }
    // FreeTDS 1.3 keeps "}}" between braces and 1.4 undoubles it: no form
    // carries these to both, so no connection is tried.
    for (const char* clave : {"a};b", "{ab}", "a}b;c"}) {
        // These combine '}' with ';' or with enclosing braces. They must be refused before any
        // login, with a message that starts by naming PWD.
        const QString error = conecta(QStringLiteral("127.0.0.1"), QString::fromLatin1(clave));
        EXPECT_TRUE(error.startsWith(QLatin1String("El valor de PWD no puede pasarse"))) << error.toStdString();
    }
    // The next login to arrive must carry this password, which shows no refused one reached the
    // server and stayed queued.
    conecta(QStringLiteral("127.0.0.1"), QStringLiteral("siguiente"));
    const auto llegada = servidor.siguiente();
    ASSERT_TRUE(llegada);
    EXPECT_EQ(llegada->clave, QStringLiteral("siguiente")) << "a refused one went out";
}
