/*
 * Holds the rules for archive names and the creation of an archive's empty file.
 * carattereRifiutato and senzaRifiutati filter single characters. nomeDaCampo trims the typed
 * text, verificaNome classifies the result, and percorsoArchivio joins folder, name and the .kpx
 * extension. creaArchivioVuoto makes the file and syncs it to disk, or throws with the system's
 * reason and leaves nothing behind.
 */
#include "archives/nomiarchivio.h"

#include "storage/erroresistema.h"
#include "storage/fotopagina.h"
#include "storage/sostituzionefile.h"
#include "storage/testo.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace NomiArchivio {

bool carattereRifiutato(QChar c)
{
    switch (c.unicode()) {
    case 0x0022: // "
    case 0x002A: // *
    case 0x002F: // /
    case 0x003A: // :
    case 0x003C: // <
    case 0x003E: // >
    case 0x003F: // ?
    case 0x005C: // backslash
    case 0x00B0: // degree sign
    case 0x00C7: // C cedilla
    case 0x00D1: // N tilde
    case 0x00E7: // c cedilla
    case 0x00F1: // n tilde
        return true;
    default:
        return false;
    }
}

// Keeps the order of what remains. For example, "a/b:c" becomes "abc".
QString senzaRifiutati(const QString &testo)
{
    QString r;
    r.reserve(testo.size());
    for (QChar c : testo) {
        if (!carattereRifiutato(c))
            r.append(c);
    }
    return r;
}

QString nomeDaCampo(const QString &testo)
{
    return Testo::trim(testo);
}

// The checks run in order: empty, then separators or NUL, then "." and "..", then length. So "a/b"
// is NonAmmesso even when it is also too long. "..." passes the dot check.
EsitoNome verificaNome(const QString &nome)
{
    if (nome.isEmpty())
        return EsitoNome::Vuoto;
    // Both separators count on every platform: Windows takes either.
    if (nome.contains(u'/') || nome.contains(u'\\') || nome.contains(QChar(0)))
        return EsitoNome::NonAmmesso;
    if (nome == QLatin1String(".") || nome == QLatin1String(".."))
        return EsitoNome::NonAmmesso;
    if (!nomeArchivioAmmessoPerFoto(nome))
        return EsitoNome::TroppoLungo;
    return EsitoNome::Valido;
}

// A plain join with no separator added. For example, "/dati/" and "Registro" give
// "/dati/Registro.kpx".
QString percorsoArchivio(const QString &cartella, const QString &nome)
{
    return cartella + nome + QStringLiteral(".kpx");
}

void creaArchivioVuoto(const QString &percorso)
{
    // O_EXCL: an existing file is never opened, let alone truncated.
    const int d =
        ::open(QFile::encodeName(percorso).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPermessiFile);
    // errno is taken at once, before any later call can change it. codice then keeps the first
    // failure only: a close error is recorded just when nothing failed earlier.
    int codice = d < 0 ? errno : 0;
    if (d >= 0) {
        // The new name must survive a power cut: the user is told it exists.
        if (!sincronizzaFile(d))
            codice = errno;
        if (::close(d) != 0 && codice == 0)
            codice = errno;
        // The folder is synced only once the file itself has been written and closed without
        // error.
        if (codice == 0 && !sincronizzaCartella(QFileInfo(percorso).absolutePath()))
            codice = errno;
        // The file was made by this very call under O_EXCL, so removing it on a failure leaves no
        // half-made archive.
        if (codice != 0)
            ::unlink(QFile::encodeName(percorso).constData());
    }
    if (codice != 0) {
        const QString dettaglio = QStringLiteral("Impossibile creare il file \"%1\": %2.")
                                      .arg(percorso, motivoSistema(codice));
        // The message goes out in the local 8-bit encoding, naming the path and the system's
        // reason for codice.
        throw std::runtime_error(dettaglio.toLocal8Bit().toStdString());
    }
}

} // namespace NomiArchivio
