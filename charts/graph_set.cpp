// Placeholder bodies until this object is built.
#include "charts/graph_set.h"

void GraphSet::StartGame() {}
void GraphSet::NextMove() {}
void GraphSet::Graph_Change() {}
void GraphSet::Graph(const History& , ui::Chart* ) {}
