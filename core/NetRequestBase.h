#pragma once

// Base of the game-server command senders; the senders are static operations.
class NetRequestBase {};
