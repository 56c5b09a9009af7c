/*
 * Fills a page record's reading fields from recognised text, and keeps a file of the pages whose
 * reading is still pending. The record is filled in only when the combined fields differ from
 * those it holds, and the new record is handed to the archive together with the record it is
 * expected to replace. The pending file holds one line per archive and position. Lines are
 * appended and synced to disk one at a time, and removal rewrites the file through the checked
 * replacement or deletes it once empty. Listing gives an archive's positions sorted and without
 * duplicates.
 */
#include "ocr/schedelette.h"

#include "ocr/letturatesto.h"
#include "storage/archiviopagine.h"
#include "storage/schedapagina.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>

// When the archive's SostituisciScheda answers false, the result is CambiataAltrove rather than a
// second attempt.
EsitoRiempimento riempiSchedaLetta(TArchivioPagine &archivio, int posizione, const TSchedaPagina &attesa,
                                   const QString &testo)
{
    const CampiLettura avuti{leggiCampo(attesa, Campo::Incipit), leggiCampo(attesa, Campo::RigheNum),
                             leggiCampo(attesa, Campo::Lingua)};
    const CampiLettura campi = riempiVuoti(avuti, campiDaTesto(testo));
    if (campi == avuti)
        return EsitoRiempimento::Invariata;
    TSchedaPagina nuova = attesa;
    impostaCampo(nuova, Campo::Incipit, campi.incipit);
    impostaCampo(nuova, Campo::RigheNum, campi.righe);
    impostaCampo(nuova, Campo::Lingua, campi.lingua);
    return archivio.SostituisciScheda(posizione, attesa, nuova) ? EsitoRiempimento::Riempita
                                                                : EsitoRiempimento::CambiataAltrove;
}

LettureSospese::LettureSospese(const QString &cartellaProgramma, const ChiamateDisco &chiamate)
    : m_percorso(percorsoIn(cartellaProgramma))
    , m_chiamate(chiamate)
{
}

QString LettureSospese::percorsoIn(const QString &cartellaProgramma)
{
    return cartellaProgramma + QStringLiteral("Letture_sospese.txt");
}

namespace {

// "<position>\t<archive>", the archive last since its name may hold anything
// but a line break.
QByteArray riga(const QString &archivio, int posizione)
{
    return QByteArray::number(posizione) + '\t' + archivio.toUtf8() + '\n';
}

} // namespace

bool LettureSospese::aggiungi(const QString &archivio, int posizione) const
{
    QFile file(m_percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray r = riga(archivio, posizione);
    // Success needs the whole line written, flushed and synced, so a short write or a failed sync
    // returns false.
    return file.write(r) == r.size() && file.flush() && sincronizzaFile(file.handle(), m_chiamate);
}

void LettureSospese::togli(const QString &archivio, const QVector<int> &posizioni) const
{
    QFile file(m_percorso);
    if (posizioni.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QByteArray resto;
    bool tolte = false;
    while (!file.atEnd()) {
        const QByteArray r = file.readLine();
        const int tab = r.indexOf('\t');
        // A line is dropped only when its tab comes after at least one character, the archive
        // after the tab (newline removed) matches, and its position is listed. For example,
        // "12\tRegistro\n" goes for archive "Registro" with positions {12}.
        const bool via = tab > 0 && QString::fromUtf8(r.mid(tab + 1).chopped(r.endsWith('\n') ? 1 : 0)) == archivio
            && posizioni.contains(r.left(tab).toInt());
        tolte = tolte || via;
        if (!via)
            resto += r;
    }
    file.close();
    // With no matching line the file is left as it was.
    if (!tolte)
        return;
    if (resto.isEmpty()) {
        QFile::remove(m_percorso);
        return;
    }
    sostituisciFile(
        m_percorso, [&resto](QIODevice &d) { return d.write(resto) == resto.size(); }, nullptr, 07777, m_chiamate);
}

QVector<int> LettureSospese::elenco(const QString &archivio) const
{
    QVector<int> posizioni;
    QFile file(m_percorso);
    if (!file.open(QIODevice::ReadOnly))
        return posizioni;
    while (!file.atEnd()) {
        QByteArray r = file.readLine();
        if (r.endsWith('\n'))
            r.chop(1);
        const int tab = r.indexOf('\t');
        bool ok = false;
        // Lines with no tab, a tab first, or a position that fails to parse or is not above zero
        // are skipped.
        const int p = tab > 0 ? r.left(tab).toInt(&ok) : 0;
        if (ok && p > 0 && QString::fromUtf8(r.mid(tab + 1)) == archivio)
            posizioni.append(p);
    }
    std::sort(posizioni.begin(), posizioni.end());
    posizioni.erase(std::unique(posizioni.begin(), posizioni.end()), posizioni.end());
    return posizioni;
}
