#pragma once
// The pages of the program's help site: each with the keywords that open it,
// a title and its text (HTML; links to other pages name them by keyword as
// "page:Keyword", turned into the site's link texts when written), and on
// some pages a picture of the program (a file of the generator's "pictures"
// folder) between the title and the text.
#include <QString>
#include <QStringList>
#include <vector>

struct THelpPageText {
    QString Keyword;
    QString Title;
    QString Body;
    bool Wallpaper = false;
    bool Banner = false;
    QString Picture;
};

std::vector<THelpPageText> HelpPages();
// The tutorial's one page (HTML).
QString TutorialPage();
