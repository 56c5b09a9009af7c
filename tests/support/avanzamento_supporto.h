#pragma once

#include <QObject>
#include <QString>

// While it lives: the progress window of long work appears at the work's
// first step, and this answers it with "Annulla", or with Escape to the
// window (queued, so the click or the key lands when the work next lets the
// event loop run, as a user's would). Records what the window showed.
class AnnullaAvanzamento : public QObject
{
public:
    enum class Come { Pulsante, Escape };
    // quante: the first windows answered (with "Annulla" or Escape); those
    // after them are only recorded. -1: every one.
    explicit AnnullaAvanzamento(Come come = Come::Pulsante, int quante = -1);
    explicit AnnullaAvanzamento(int quante)
        : AnnullaAvanzamento(Come::Pulsante, quante)
    {
    }
    ~AnnullaAvanzamento() override;

    int comparse() const { return m_comparse; }
    const QString &titolo() const { return m_titolo; }
    const QString &testo() const { return m_testo; }
    const QString &pulsante() const { return m_pulsante; }
    bool modale() const { return m_modale; }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    int m_quante = -1;
    int m_comparse = 0;
    QString m_titolo, m_testo, m_pulsante;
    bool m_modale = false;
    Come m_come;
};
