#pragma once

namespace Driver
{

class ScriptDriver;

/** the pointer commands on board cells (press, move, release, chain, tap), the bomb control and the
 *  board's state fields (board, selection, animating, ballsInPlay, bombArmed) */
void RegisterBoardBindings(ScriptDriver& driver);

} // namespace Driver
