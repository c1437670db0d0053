#pragma once
// The pages of the program's help site: each with the keyword that opens it, a
// title, on most pages a picture of the window it describes (a file of the
// generator's "pictures" folder), its text (HTML; links to other pages name
// them by keyword as "page:Keyword", turned into the site's link texts when
// written) and the pages it leads on to, shown as link buttons under the text.
#include <QString>
#include <QStringList>
#include <vector>

// Where a page stands in the site map.
enum class THelpSection { Start, Steps, Films, Windows, Notices };

struct THelpPageText {
    QString Keyword;
    QString Title;
    QString Body;
    QString Picture;
    QStringList Next;
    THelpSection Section = THelpSection::Start;
    bool Wallpaper = false;
    bool Banner = false;
};

std::vector<THelpPageText> HelpPages();
// The heading of a section in the site map.
QString HelpSectionTitle(THelpSection section);
// The tutorial's one page (HTML).
QString TutorialPage();
