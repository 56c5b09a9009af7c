/*
 * Gives tests real disk conditions. DiscoPiccolo mounts a sized tmpfs, fills it or remounts it
 * read-only, and detaches it when destroyed. chiamateCheUccidonoAlla hands out system calls whose
 * sync kills the process at a chosen count.
 */
#include "support/disco_supporto.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include <sys/mount.h>

#include <unistd.h>

DiscoPiccolo::DiscoPiccolo(const QString &punto, int kilobyte)
    : m_punto(QDir::cleanPath(punto))
{
    const QByteArray opzioni = "size=" + QByteArray::number(kilobyte) + "k";
    // False if the folder can't be made or mount() is refused, as it is without privileges.
    m_montato = QDir().mkpath(m_punto)
        && ::mount("tmpfs", QFile::encodeName(m_punto).constData(), "tmpfs", 0, opzioni.constData()) == 0;
}

DiscoPiccolo::~DiscoPiccolo()
{
    // MNT_DETACH unmounts even while files on it are still open.
    if (m_montato)
        ::umount2(QFile::encodeName(m_punto).constData(), MNT_DETACH);
}

bool DiscoPiccolo::riempi() const
{
    // In a folder of its own, out of the listings tests compare.
    const QString dove = cartella() + QStringLiteral(".riempimento");
    QFile riempi(dove + QStringLiteral("/tutto"));
    // Unbuffered, so each write reaches the kernel and a short write shows at once.
    if (!QDir().mkpath(dove) || !riempi.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray blocco(4096, 'x');
    while (riempi.write(blocco) == blocco.size()) {
    }
    // Then the last bytes a block would not take.
    while (riempi.write("x", 1) == 1) {
    }
    return true;
}

bool DiscoPiccolo::soloLettura() const
{
    return m_montato
        && ::mount("tmpfs", QFile::encodeName(m_punto).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

namespace {

int g_uccidiAlla = 0;

int sincronizzaOUccidi(int d)
{
    // Counts down from the number given: with 2, the first sync goes through and the second kills.
    if (--g_uccidiAlla == 0)
        ::raise(SIGKILL);
    return ::fdatasync(d);
}

} // namespace

ChiamateDisco chiamateCheUccidonoAlla(int sincronizzazione)
{
    g_uccidiAlla = sincronizzazione;
    ChiamateDisco c = chiamateDiSistema();
    c.sincronizza = &sincronizzaOUccidi;
    return c;
}
