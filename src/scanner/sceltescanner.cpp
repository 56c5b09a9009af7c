/*
 * Keeps the scanner choice in an INI file in the program folder, reading the older file in the
 * user's configuration folder only while the new one is missing and copying it across, and turns
 * modes, origins and bundle summaries into the text the window shows. Values go under the
 * "scanner/" keys, with mode and origin written as words. A key that is missing or not understood
 * leaves the default that SceltaScanner already holds.
 */
#include "scanner/sceltescanner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kDispositivo = QStringLiteral("scanner/dispositivo");
const QString kRisoluzione = QStringLiteral("scanner/risoluzione");
const QString kModo = QStringLiteral("scanner/modo");
const QString kOrigine = QStringLiteral("scanner/origine");

// Stored by word, not by number, so that a file edited by hand reads plainly.
const char *const kModi[] = {"colore", "grigi", "biancoenero"};
// Both arrays are indexed by the enum's integer value, in leggiDa as in scriviSceltaScanner, so
// their order must follow ModoScanner and OrigineScanner.
const char *const kOrigini[] = {"piano", "alimentatore"};

// One page takes the singular sentence; otherwise the range is prima to prima + salvate - 1, so 3
// pages from 10 read "dalla 10 alla 12".
QString paginePosizioni(int salvate, int prima)
{
    if (salvate == 1)
        return QStringLiteral("1 pagina è stata inserita in archivio come scheda %1.").arg(prima);
    return QStringLiteral("%1 pagine sono state inserite in archivio come nuove schede, dalla %2 alla %3.")
        .arg(salvate)
        .arg(prima)
        .arg(prima + salvate - 1);
}

} // namespace

QString fileScelteScanner(const QString &cartellaProgramma)
{
    // No separator is added, so the folder must already end with one.
    return cartellaProgramma + QStringLiteral("acquisizione.ini");
}

QString fileScelteScannerPrecedente()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("acquisizione.ini"));
}

namespace {

SceltaScanner leggiDa(const QString &file)
{
    SceltaScanner s;
    QSettings f(file, QSettings::IniFormat);
    s.dispositivo = f.value(kDispositivo).toByteArray();
    // A missing or non-numeric key gives 0, which fails the check and keeps the default.
    const int dpi = f.value(kRisoluzione).toInt();
    if (dpi > 0 && dpi <= 19200)
        s.impostazioni.dpi = dpi;
    const QString modo = f.value(kModo).toString();
    // A word matching none of the entries leaves the default mode; the bound 3 is the length of
    // kModi.
    for (int i = 0; i < 3; ++i)
        if (modo == QLatin1String(kModi[i]))
            s.impostazioni.modo = ModoScanner(i);
    const QString origine = f.value(kOrigine).toString();
    for (int i = 0; i < 2; ++i)
        if (origine == QLatin1String(kOrigini[i]))
            s.impostazioni.origine = OrigineScanner(i);
    return s;
}

} // namespace

SceltaScanner leggiSceltaScanner(const QString &cartellaProgramma)
{
    const QString file = fileScelteScanner(cartellaProgramma);
    // The new file is read when it exists, or when neither exists, in which case the defaults come
    // back. A failed copy is ignored: the old values are still returned, and the copy is tried
    // again on the next read.
    if (QFileInfo::exists(file) || !QFileInfo::exists(fileScelteScannerPrecedente()))
        return leggiDa(file);
    const SceltaScanner precedente = leggiDa(fileScelteScannerPrecedente());
    scriviSceltaScanner(cartellaProgramma, precedente);
    return precedente;
}

bool scriviSceltaScanner(const QString &cartellaProgramma, const SceltaScanner &scelta)
{
    const QString file = fileScelteScanner(cartellaProgramma);
    QSettings f(file, QSettings::IniFormat);
    f.setValue(kDispositivo, scelta.dispositivo);
    f.setValue(kRisoluzione, scelta.impostazioni.dpi);
    f.setValue(kModo, QLatin1String(kModi[int(scelta.impostazioni.modo)]));
    f.setValue(kOrigine, QLatin1String(kOrigini[int(scelta.impostazioni.origine)]));
    // sync comes first so that status() reports the outcome of the write itself.
    f.sync();
    // Written by the toolkit with the usual mode: given the program's own.
    return f.status() == QSettings::NoError && QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

QString nomeModo(ModoScanner modo)
{
    switch (modo) {
    case ModoScanner::Colore:
        return QStringLiteral("Colore");
    case ModoScanner::Grigi:
        return QStringLiteral("Toni di grigio");
    case ModoScanner::BiancoNero:
        return QStringLiteral("Bianco e nero");
    }
    // Reached only for a value outside the three cases; the name is then empty.
    return QString();
}

QString nomeOrigine(OrigineScanner origine)
{
    // Any value other than Piano is named as the feeder.
    return origine == OrigineScanner::Piano ? QStringLiteral("Piano di scansione")
                                            : QStringLiteral("Alimentatore di fogli");
}

bool riepilogoRegolare(const RiepilogoPacco &r)
{
    // A page that could not be stored makes the bundle irregular, whatever the scanner reported.
    if (!r.erroreSalvataggio.isEmpty())
        return false;
    // A feeder found empty before any page was stored is an error; after one or more stored pages
    // it is the normal end.
    if (r.esito == EsitoScanner::FineFogli)
        return r.salvate > 0;
    return r.esito == EsitoScanner::Ok || r.esito == EsitoScanner::Annullata;
}

QString testoRiepilogo(const RiepilogoPacco &r)
{
    const QString salvate = r.salvate > 0 ? paginePosizioni(r.salvate, r.prima)
                                          : QStringLiteral("Nessuna pagina è stata inserita in archivio.");
    // The sheet that stopped the bundle is the one after the stored pages: 4 pages stored puts the
    // stop at sheet 5.
    const int foglio = r.salvate + 1;
    if (!r.erroreSalvataggio.isEmpty())
        return QStringLiteral("Acquisizione interrotta al foglio %1: la pagina non è stata salvata.\r\n\r\n%2\r\n\r\n%3")
            .arg(foglio)
            .arg(r.erroreSalvataggio, salvate);
    switch (r.esito) {
    case EsitoScanner::FineFogli:
        if (r.salvate == 0)
            return messaggioScanner(r.esito) + QStringLiteral("\r\n\r\nInserire i fogli e riprovare.");
        // An empty feeder after stored pages is reported the same way as Ok.
        [[fallthrough]];
    case EsitoScanner::Ok:
        return QStringLiteral("Acquisizione terminata: l'alimentatore è vuoto.\r\n\r\n%1").arg(salvate);
    case EsitoScanner::Annullata:
        return QStringLiteral("Acquisizione annullata.\r\n\r\n%1").arg(salvate);
    default:
        return QStringLiteral("Acquisizione interrotta al foglio %1: %2\r\n\r\n%3")
            .arg(foglio)
            .arg(messaggioScanner(r.esito), salvate);
    }
}
