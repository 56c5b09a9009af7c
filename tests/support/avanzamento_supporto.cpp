/*
 * Answers progress windows in tests. Construction makes long work show its window at once and
 * filters every object's events. On each QProgressDialog shown, it records title, label, button
 * and modality, and for the first quante windows it queues a cancel click.
 */
#include "support/avanzamento_supporto.h"

#include "support/supporto.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>

AnnullaAvanzamento::AnnullaAvanzamento(int quante)
    : m_quante(quante)
{
    contestoDiProva().impostaAttesaLavoroLungo(0);
    // A filter on qApp sees the events of every object, so a dialog made anywhere is caught.
    qApp->installEventFilter(this);
}

AnnullaAvanzamento::~AnnullaAvanzamento()
{
    qApp->removeEventFilter(this);
    contestoDiProva().impostaAttesaLavoroLungo(500);
}

bool AnnullaAvanzamento::eventFilter(QObject *oggetto, QEvent *evento)
{
    auto *finestra = qobject_cast<QProgressDialog *>(oggetto);
    // Each Show event counts as one appearance.
    if (finestra && evento->type() == QEvent::Show) {
        ++m_comparse;
        m_titolo = finestra->windowTitle();
        m_modale = finestra->isModal();
        if (auto *etichetta = finestra->findChild<QLabel *>())
            m_testo = etichetta->text();
        if (auto *annulla = finestra->findChild<QPushButton *>()) {
            m_pulsante = annulla->text();
            // With quante 2, the first two windows are cancelled and the third is only recorded.
            if (m_quante < 0 || m_comparse <= m_quante)
                QMetaObject::invokeMethod(annulla, &QPushButton::click, Qt::QueuedConnection);
        }
    }
    // The event is passed on, so the dialog still shows.
    return QObject::eventFilter(oggetto, evento);
}
