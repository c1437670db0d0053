#pragma once
// The document of a help text or site map: a rich-text body (HTML) whose
// pictures are taken only from the folder the body lies in. A picture is named
// by a plain file name of that folder; any other name (a path, a link to
// another place, a web address) and anything that is not a picture of the
// site's kinds shows an empty picture, so a body never makes the program read
// what lies outside the site, nor a pipe or a device inside it. Style sheets
// and other documents a body names are not fetched. Pictures are decoded
// within the page's pixel budget when one is given, each at most
// kMaxHelpPictureSide on a side, and once per document. The body's HTML is
// read as HelpBodyHtml.h makes it, so that reading and laying it out take
// time in proportion to its length.
#include "HelpPictureFiles.h"

#include <QString>
#include <QTextDocument>

class TLBodyDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit TLBodyDocument(QObject* parent = nullptr);

    // The folder the body's pictures are read from; none until set.
    void SetFolder(const QString& folder) { m_folder = folder; }
    // The budget the pictures' pixels are taken from (not owned; it must
    // outlive the document), or none.
    void SetPixelBudget(THelpPixelBudget* budget) { m_budget = budget; }

    // Reads a body's HTML; false, the document left empty, when its tables
    // nest deeper than a body's may all the same.
    bool SetBody(const QString& html);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QImage LoadPicture(const QUrl& name);

    QString m_folder;
    THelpPixelBudget* m_budget = nullptr;
};
