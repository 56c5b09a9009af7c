/*
 * Builds the Italian help text from two tables and reads the command line with QCommandLineParser,
 * after taking out the toolkit's own options, which the graphical application reads later.
 * leggiRigaComando gives one outcome: an error message for an unknown option or a failed parse,
 * otherwise help-all, help or version in that order, or a start with the folder asked for.
 */
#include "startup/rigacomando.h"

#include <QCommandLineParser>

namespace {

// One line of the help: the option as written and what it does.
struct Opzione {
    const char *nomi; // as written on the command line
    const char *testo;
};

// These lines describe the options that leggiRigaComando declares; an option added there needs its
// line here too.
const Opzione kOpzioni[] = {
    {"-h, --help", "Mostra questo aiuto sulle opzioni."},
    {"--help-all", "Mostra l'aiuto con anche le opzioni del sistema grafico."},
    {"-v, --version", "Mostra la versione del programma."},
    {"--program-folder <DIR>", "Usa DIR come cartella del programma: archivi, scansioni, allegati e password."},
};

// The toolkit's options that a graphical program takes (Qt reads them).
const Opzione kOpzioniGrafiche[] = {
    {"-platform <nome>", "Il sistema grafico da usare: xcb, wayland, offscreen."},
    {"-platformtheme <tema>", "Il tema del desktop da seguire."},
    {"-plugin <plugin>", "Carica un modulo aggiuntivo del sistema grafico."},
    {"-display <schermo>", "Lo schermo X11 su cui aprire le finestre."},
    {"-qwindowgeometry <geometria>", "Posizione e dimensioni della prima finestra."},
    {"-qwindowtitle <titolo>", "Il titolo della prima finestra."},
    {"-qwindowicon <icona>", "L'icona delle finestre."},
    {"-reverse", "Dispone le finestre da destra a sinistra."},
    {"-style <stile>", "Lo stile dei controlli, per esempio Fusion."},
    {"-stylesheet <file>", "Un foglio di stile per i controlli."},
};

// The toolkit's options are the graphical application's to read, later:
// here they are set aside with their values.
QStringList senzaOpzioniGrafiche(const QStringList &argomenti)
{
    // Options whose value follows as the next argument unless joined with '='; platformpluginpath
    // and session are set aside though the help does not list them.
    static const QStringList conValore{QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
                                       QStringLiteral("platformtheme"), QStringLiteral("plugin"),
                                       QStringLiteral("display"),       QStringLiteral("qwindowgeometry"),
                                       QStringLiteral("qwindowtitle"),  QStringLiteral("qwindowicon"),
                                       QStringLiteral("style"),         QStringLiteral("stylesheet"),
                                       QStringLiteral("session")};
    static const QStringList senzaValore{QStringLiteral("reverse"), QStringLiteral("widgetcount")};
    QStringList restano;
    for (qsizetype k = 0; k < argomenti.size(); ++k) {
        QString nome = argomenti.at(k);
        // Argument 0 is the program's name, and an argument with no dash is not an option: both
        // stay.
        if (k == 0 || !nome.startsWith(QLatin1Char('-'))) {
            restano.append(nome);
            continue;
        }
        // One or two dashes are stripped alike, so "-style Fusion" and "--style Fusion" both drop
        // two arguments, while "--style=Fusion" drops only itself.
        nome.remove(0, nome.startsWith(QLatin1String("--")) ? 2 : 1);
        const qsizetype uguale = nome.indexOf(QLatin1Char('='));
        const QString base = uguale < 0 ? nome : nome.left(uguale);
        if (senzaValore.contains(base))
            continue;
        if (conValore.contains(base)) {
            // When the value is missing at the end of the line, k goes past the end and the loop
            // stops.
            if (uguale < 0)
                ++k; // the value follows
            continue;
        }
        // What stays is the argument as written, dashes included, for the parser to judge.
        restano.append(argomenti.at(k));
    }
    return restano;
}

template <size_t N> void elenca(QString &testo, const Opzione (&opzioni)[N])
{
    // A width of -30 pads the names on the right to 30 characters, so the descriptions line up; a
    // longer name pushes its description further right.
    for (const Opzione &o : opzioni)
        testo += QStringLiteral("  %1  %2\n").arg(QString::fromUtf8(o.nomi), -30).arg(QString::fromUtf8(o.testo));
}

} // namespace

QString testoAiuto(bool tutto)
{
    QString testo = QStringLiteral("Uso: velmora [opzioni]\n"
                                   "Velmora: catalogazione delle pagine di documenti cartacei scansionati.\n\n"
                                   "Opzioni:\n");
    elenca(testo, kOpzioni);
    if (tutto) {
        testo += QStringLiteral("\nOpzioni del sistema grafico:\n");
        elenca(testo, kOpzioniGrafiche);
    }
    return testo;
}

RigaComando leggiRigaComando(const QStringList &argomenti)
{
    QCommandLineParser parser;
    const QCommandLineOption aiuto(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption aiutoCompleto(QStringLiteral("help-all"));
    const QCommandLineOption versione(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption cartella(QStringLiteral("program-folder"), QString(), QStringLiteral("DIR"));
    parser.addOptions({aiuto, aiutoCompleto, versione, cartella});
    RigaComando riga;
    // When the parse fails with no unknown option named, the message says the folder's value is
    // missing.
    if (!parser.parse(senzaOpzioniGrafiche(argomenti))) {
        riga.esito = RigaComando::Esito::Errore;
        const QStringList sconosciute = parser.unknownOptionNames();
        riga.errore = sconosciute.isEmpty() ? QStringLiteral("manca la cartella dopo --program-folder.")
                                            : QStringLiteral("opzione sconosciuta: %1.").arg(sconosciute.first());
        return riga;
    }
    // The first set wins in this order: "-v --help" gives Aiuto, and "--help --help-all" gives
    // AiutoCompleto.
    if (parser.isSet(aiutoCompleto))
        riga.esito = RigaComando::Esito::AiutoCompleto;
    else if (parser.isSet(aiuto))
        riga.esito = RigaComando::Esito::Aiuto;
    else if (parser.isSet(versione))
        riga.esito = RigaComando::Esito::Versione;
    // Read whatever the outcome; empty when --program-folder was not given.
    riga.cartella = parser.value(cartella);
    return riga;
}
