/*
 * Both entry points fill and prepare the window's report the same way, with the list's texts, the
 * current date and time and the archive's name, then hand it to the preview or to printing. The
 * print goes by the title followed by the archive's name.
 */
#include "search/stampariepilogo.h"

#include "printing/stampareport.h"
#include "search/finestrariepilogo.h"
#include "search/modellorighe.h"
#include "search/reportriepilogo.h"

#include <QDateTime>

#include <stdexcept>

namespace {

// Fills and prepares the window's report; the name the print goes by.
QString preparaRiepilogo(FinestraRiepilogo &finestra, const QString &titolo)
{
    const QString &archivio = finestra.nomeArchivio();
    Report &report = finestra.frxReport();
    riempiReportRiepilogo(report, titolo, finestra.modello()->righe().testi(), QDateTime::currentDateTime(),
                          archivio);
    report.prepara();
    // Title "Riepilogo" with archive "Lettere" gives "Riepilogo Lettere"; an empty archive name
    // leaves the title alone.
    return archivio.isEmpty() ? titolo : titolo + QStringLiteral(" ") + archivio;
}

} // namespace

bool AnteprimaRiepilogo(FinestraRiepilogo &finestra, const QString &titolo)
{
    const QString nome = preparaRiepilogo(finestra, titolo);
    return anteprimaReport(finestra.contesto(), &finestra, finestra.frxReport(), nome);
}

void StampaRiepilogo(FinestraRiepilogo &finestra, const QString &titolo)
{
    const QString nome = preparaRiepilogo(finestra, titolo);
    Report &report = finestra.frxReport();
    QString motivo;
    // Only a failed print throws; any other outcome returns quietly. With no reason given, a fixed
    // sentence replaces it.
    if (stampaReport(finestra.contesto(), &finestra, report, nome, &motivo) == EsitoStampa::Fallita)
        throw std::runtime_error(motivo.isEmpty() ? std::string("La stampante non ha accettato la stampa.")
                                                  : messaggioStampaFallita(motivo).toStdString());
}
