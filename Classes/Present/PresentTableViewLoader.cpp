/*
 * Supplies layouts with fresh tables through PresentTableView::create(), using neither the parent
 * nor the reader.
 */
#include "Classes/Present/PresentTableViewLoader.h"

#include "Classes/NewLoader.h"

PresentTableViewLoader* PresentTableViewLoader::loader() { return kiv::newLoader<PresentTableViewLoader>(); }

PresentTableView* PresentTableViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return PresentTableView::create(); }
