#include "app/contesto.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

Contesto::Contesto(const QString &cartellaProgramma)
{
    // An empty name leaves the folder empty until impostaCartellaProgramma is called.
    if (!cartellaProgramma.isEmpty())
        impostaCartellaProgramma(cartellaProgramma);
}

void Contesto::impostaCartellaProgramma(const QString &cartella)
{
    // Relative paths are made absolute against the current directory and get forward slashes;
    // "C:\prog" becomes "C:/prog/".
    QString c = QDir::fromNativeSeparators(QDir(cartella).absolutePath());
    if (!c.endsWith(u'/'))
        c.append(u'/');
    m_cartella = c;
}

int Contesto::messaggio(const QString &testo, TipoMessaggio tipo, PulsantiMessaggio pulsanti) const
{
    if (m_messaggi)
        return m_messaggi(RichiestaMessaggio{testo, tipo, pulsanti});
    return MostraMessaggio(testo, tipo, pulsanti);
}

void Contesto::messaggio(const QString &testo) const
{
    // The one-argument form is the only one that shows OK alone; the other wrappers also offer
    // Cancel.
    messaggio(testo, TipoMessaggio::Semplice, PulsantiMessaggio::Ok);
}

void Contesto::avviso(const QString &testo) const
{
    messaggio(testo, TipoMessaggio::Avviso, PulsantiMessaggio::OkAnnulla);
}

void Contesto::errore(const QString &testo) const
{
    messaggio(testo, TipoMessaggio::Errore, PulsantiMessaggio::OkAnnulla);
}

void Contesto::informazione(const QString &testo) const
{
    messaggio(testo, TipoMessaggio::Informazione, PulsantiMessaggio::OkAnnulla);
}

bool Contesto::conferma(const QString &testo) const
{
    return messaggio(testo, TipoMessaggio::Conferma, PulsantiMessaggio::SiNo) != mrNo;
}

QString Contesto::scegliFile(QWidget *proprietario, const RichiestaFile &richiesta) const
{
    if (m_file)
        return m_file(richiesta);
    return ::scegliFile(proprietario, richiesta);
}

QStringList Contesto::scegliFileOCartella(QWidget *proprietario, const RichiestaFile &richiesta) const
{
    if (m_file) {
        const QString scelto = m_file(richiesta);
        return scelto.isEmpty() ? QStringList() : QStringList{scelto};
    }
    return ::scegliFileOCartella(proprietario, richiesta);
}

void Contesto::impostaAttesaLavoroLungo(int millisecondi)
{
    // Negative values are clamped, so -10 becomes 0.
    m_attesaMs = std::max(0, millisecondi);
}

void Contesto::mostraFinestra(Permanente quale) const
{
    // Without a handler nothing is shown.
    if (m_mostra)
        m_mostra(quale);
}

void Contesto::termina() const
{
    if (m_termina)
        m_termina();
    else
        QCoreApplication::quit();
}
