/*
 * Creates pages and has a page claim touches only while not draggable.
 */
#include "Classes/PagingContentLayer.h"

#include "engine/base/Create.h"

PagingContentLayer* PagingContentLayer::create() { return engine::create<PagingContentLayer>(); }

bool PagingContentLayer::onTouchBegan(engine::Touch*, engine::Event*) { return !draggable_; }
