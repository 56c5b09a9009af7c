#pragma once

#include "ocr/indicetesti.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>

class QIODevice;
class QThread;

// One page of a searchable PDF: its scan, the title its bookmark shows and
// the record's position, which names the page when it has to be left out;
// and the words the index keeps for it with the mark of the scan they were
// read from (IndiceTesti::parole), so that an unchanged scan is not read
// again.
struct PaginaPdf {
    QString scansione;
    QString titolo;
    int posizione = 0;
    QString firmaParole = {};
    QByteArray parole = {};
};

// The searchable PDF of an archive, made on a thread of its own: each scan
// as it is, with an invisible layer of its words over it, where the
// recognition found them, so that viewers find and copy them; the archive's
// name as the title, a bookmark per page named by its title. A page whose
// scan has not changed since its words were kept takes them as they are;
// any other is recognised, and what was read is handed back (lette()) for
// the index. Each scan is read once, as a plain file, and both recognised
// and embedded from the bytes read. A scan that cannot be read is left out
// and named. The file reaches the destination through the checked
// replacement only when complete: a cancelled or failed export leaves
// nothing behind, nor touches a file (or what a link points to) already
// there.
class EsportazionePdf : public QObject
{
    Q_OBJECT
public:
    EsportazionePdf(const QVector<PaginaPdf> &pagine, const QString &titolo, const QString &destinazione,
                    const QString &cartellaDati = QString(), QObject *parent = nullptr);
    ~EsportazionePdf() override;

    void avvia();
    void annulla();

    // The pages recognised because their scan had changed or had no words
    // kept, with what was read: for the index, once finita() has come.
    QVector<IndiceTesti::Pagina> lette() const { return m_lette; }
    // How many pages took the words kept for them, without recognition.
    int senzaLettura() const { return m_senzaLettura; }

signals:
    void avanzamento(int fatte, int totale);
    // riuscita false: messaggio says why, empty when cancelled. riuscita
    // true: messaggio is empty, or names the pages left out, as paragraphs
    // to follow the message that the file was made.
    void finita(bool riuscita, const QString &messaggio);

private:
    bool esporta(QString &messaggio);
    bool scriviPdf(QIODevice &file, QVector<int> &tralasciate, bool &senzaPagine);

    QVector<PaginaPdf> m_pagine;
    QString m_titolo;
    QString m_destinazione;
    QString m_cartellaDati;
    std::atomic_bool m_annulla{false};
    QThread *m_thread = nullptr;
    QVector<IndiceTesti::Pagina> m_lette;
    int m_senzaLettura = 0;
    QString m_messaggioMotore;
};

extern const QString kMessaggioPdfSenzaPagine;

// The message for a PDF that could not be written, with the reason: the
// file and the system's reason, in Italian.
QString messaggioPdfNonScritto(const QString &motivo);
