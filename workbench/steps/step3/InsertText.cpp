/*
 * Puts up an explanatory film and runs the inserter for a new inscription beneath it, so that
 * opening the film starts the inserter and closing it stops it.
 */
#include "InsertText.h"

#include "workbench/steps/StepFilmParts.h"

#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/Inserter.h"
#include "model/inscriptions/InscriptionElement.h"
#include "resources/strings/Step3Strings.h"

#include <QLabel>

TInsertTextPanel::TInsertTextPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TInsertTextPanel"));
    SetHelpFile(QStringLiteral("S3InsertText"));
    m_text = FilmLabel(FilmBase(), "text_label", QString(), QPoint(40, 20));
    m_text->setWordWrap(true);
    m_text->setGeometry(40, 20, 600, 74);
    QFont font = m_text->font();
    font.setPixelSize(15);
    font.setBold(true);
    m_text->setFont(font);
}

void TInsertTextPanel::CloseFilm() {
    StopInserter();
}

TInsertTextPanel* OpenInsertTextFilm() {
    // Tested before the push, so no film appears without a card view to insert on.
    TCardWindow* window = CurrentCardWindow();
    if (!window || !window->CardView())
        return nullptr;
    auto* film = FilmList().Push<TInsertTextPanel>();
    if (!film)
        return nullptr;
    film->TextLabel()->setText(sInsertTextExplanation());
    // Comes last: had the push failed, no CloseFilm would stop the inserter.
    StartInserter(window->CardView(), kInscriptionClassName);
    return film;
}
