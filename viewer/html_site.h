// quilo --html=DIR: the help set published as a static web site, one page
// for the menu (index.html) and one for each topic with a help file, drawn
// as the viewer draws its screen (viewer/html_pages.h) and put into DIR
// without ever leaving it half written (viewer/site_files.h). The links are
// relative, nothing is fetched from elsewhere and nothing runs: the site
// works from the file system and from any static server.
#pragma once
