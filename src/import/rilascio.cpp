/*
 * Sorts a drop by the page count SorgenteFile reads from headers, with JPEG decoding off, and
 * takes a single file's page through SorgenteFile with decoding on.
 */
#include "import/rilascio.h"

#include "import/sorgentefile.h"

#include <QFileInfo>

Rilascio sceltaRilascio(const QStringList &percorsi)
{
    if (percorsi.isEmpty())
        return Rilascio::Nessuno;
    if (percorsi.size() > 1 || QFileInfo(percorsi.constFirst()).isDir())
        return Rilascio::Importa;
    // totale() counts the pages from the file's header, without decoding.
    const SorgenteFile sorgente(percorsi, false);
    // A file that cannot be read counts 0 pages, so it lands in the import.
    return sorgente.totale() == 1 ? Rilascio::CaricaFoto : Rilascio::Importa;
}

std::optional<PaginaInArrivo> paginaUnica(const QString &percorso)
{
    SorgenteFile sorgente({percorso}, true);
    return sorgente.prossima();
}
